#pragma once

#include "data/TableChangeCheck.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace mandrol
{

class Dataset;

// Keeps a window's lists up to date with what other workstations (and other windows) save:
// each time the user comes back to the window (the keyboard focus enters it from another
// window, a dialog or another program), the lists whose tables changed since the last look
// are read again. A look waits while one of the lists is being edited. Looking costs one
// small query; nothing runs in the background.
class FreshLists : public QObject
{
    Q_OBJECT

public:
    // The lists must be open. `reread` runs after any list was read again.
    FreshLists(QWidget& window, QList<Dataset*> lists, std::function<void()> reread = {});

private:
    void focusChanged(QWidget* old, QWidget* now);
    void look();

    QPointer<QWidget> m_window;
    QList<QPointer<Dataset>> m_lists;
    std::function<void()> m_reread;
    TableChangeCheck m_changes;
};

} // namespace mandrol
