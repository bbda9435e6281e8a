#pragma once

#include "Shots.h"
#include "common/TestDataModule.h"

#include <QString>
#include <memory>

class QAction;
class QMdiSubWindow;
class QMenu;
class QWidget;

namespace mandrol {
class TfmLOGIN;
class TfmMAINMENU;
} // namespace mandrol

namespace mandrol::gallery {

// The program as a user meets it: the sample company in a fresh database, the main window
// shown and logged in as the first administrator.
class Stage
{
public:
    Stage();
    ~Stage();

    TfmMAINMENU& mainWindow() { return *m_mainWindow; }
    test::TestDataModule& data() { return *m_data; }

    // Opens a child window by its command's window class; its frame in the work area.
    QMdiSubWindow* openChild(const QString& windowClass);
    void closeAllChildren();
    // Lets shows, layouts and queued work run.
    static void settle();
    QMenu* menu(const QString& title) const;
    // A modal window made as its command makes it, shown without waiting for it.
    std::unique_ptr<QWidget> showModal(const QString& windowClass);
    // Shows each tab of `window`'s page control "PageControl1" and captures it.
    static void captureTabs(QWidget& window, const QString& name, QWidget& shown, QSize designSize,
                            const Capture& capture);

private:
    std::unique_ptr<test::TestDataModule> m_data;
    std::unique_ptr<TfmLOGIN> m_login;
    std::unique_ptr<TfmMAINMENU> m_mainWindow;
};

} // namespace mandrol::gallery
