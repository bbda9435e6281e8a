/*
 * Remembers a window and its focused widget at construction, and gives both back at destruction,
 * so an instance must be created before the dialog opens and outlive it.
 */
#include "ui/FocusReturn.h"

#include <QApplication>
#include <QMainWindow>

namespace mandrol
{

namespace
{

QWidget* windowInFront()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && qobject_cast<QMainWindow*>(top))
            return top;
    return nullptr;
}

} // namespace

FocusReturn::FocusReturn() : FocusReturn(windowInFront()) {}

// A child widget is replaced by its top-level window, the one that can be activated.
FocusReturn::FocusReturn(QWidget* window) : m_window(window ? window->window() : nullptr)
{
    if (m_window)
        m_focus = m_window->focusWidget();
}

FocusReturn::~FocusReturn()
{
    if (!m_window || !m_window->isVisible())
        return;
    m_window->activateWindow();
    // The remembered widget may have been deleted, hidden or moved to another window meanwhile.
    // The window itself then takes the focus, but only if none of its widgets holds it.
    if (m_focus && m_focus->isVisible() && m_focus->window() == m_window)
        m_focus->setFocus(Qt::ActiveWindowFocusReason);
    else if (!m_window->focusWidget())
        m_window->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace mandrol
