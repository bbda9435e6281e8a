#pragma once

#include <QPointer>
#include <QWidget>

namespace mandrol
{

// Gives the keyboard back to the window a dialog or message box stood over, once it closes:
// the window manager does not always activate that window again, and then no key (not even
// Alt+X) reaches the program until the user clicks.
class FocusReturn
{
public:
    // The active window, or where there is none the program's main window.
    FocusReturn();
    explicit FocusReturn(QWidget* window);
    ~FocusReturn();

    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

    QWidget* window() const { return m_window; }

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
};

} // namespace mandrol
