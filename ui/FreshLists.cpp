#include "ui/FreshLists.h"

#include "data/Dataset.h"
#include "data/fb/DbError.h"

#include <QApplication>
#include <QWidget>

namespace mandrol
{

namespace
{

QStringList tablesOf(const QList<Dataset*>& lists)
{
    QStringList tables;
    for (const Dataset* list : lists)
        tables.append(list->table());
    return tables;
}

} // namespace

FreshLists::FreshLists(QWidget& window, QList<Dataset*> lists, std::function<void()> reread)
    : QObject(&window), m_window(&window), m_reread(std::move(reread)),
      m_changes(lists.first()->transaction(), tablesOf(lists))
{
    for (Dataset* list : lists)
        m_lists.append(list);
    m_changes.changed(); // what the lists now hold
    connect(qApp, &QApplication::focusChanged, this, &FreshLists::focusChanged);
}

void FreshLists::focusChanged(QWidget* old, QWidget* now)
{
    // A drop-down list or calendar of the window's own is part of it: closing one is no return
    // to the window, and reading the row anew then would make the row the user has begun to
    // change look unchanged to the save's conflict check.
    const auto inside = [this](QWidget* widget) {
        for (; widget; widget = widget->parentWidget()) {
            if (widget == m_window)
                return true;
            if (widget->isWindow() && widget->windowType() != Qt::Popup)
                return false;
        }
        return false;
    };
    if (m_window && inside(now) && !inside(old))
        look();
}

void FreshLists::look()
{
    for (const QPointer<Dataset>& list : std::as_const(m_lists))
        if (!list || list->isEditing())
            return;
    try {
        const QStringList changed = m_changes.changed();
        for (const QPointer<Dataset>& list : std::as_const(m_lists))
            if (changed.contains(list->table()))
                list->refresh();
        if (!changed.isEmpty() && m_reread)
            m_reread();
    } catch (const fb::DbError&) {
        // The lists stay as they were; the user's next command tells what is wrong.
    }
}

} // namespace mandrol
