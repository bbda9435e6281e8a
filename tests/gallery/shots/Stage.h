#pragma once

#include "Shots.h"
#include "common/TestDataModule.h"

#include <QString>
#include <QStringList>
#include <memory>

class QAction;
class QMdiSubWindow;
class QMenu;
class QWidget;

namespace mandrol
{
class TfmLOGIN;
class TfmMAINMENU;
} // namespace mandrol

namespace mandrol::gallery
{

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
    // Registers the program's windows, once per process.
    static void registerWindows();
    // The same two for any main window.
    static QMdiSubWindow* openChildOf(TfmMAINMENU& mainWindow, const QString& windowClass);
    static std::unique_ptr<QWidget> showModalOver(TfmMAINMENU& mainWindow,
                                                  const QString& windowClass);
    // Shows the main window for the first time and logs in there as the first administrator.
    static void logIn(TfmMAINMENU& mainWindow, TfmLOGIN& login);
    QMenu* menu(const QString& title) const;
    // Opens the main window's menus named in `titles` (every menu when empty), each and then
    // each of its submenus, as a user does, and captures the main window with them open as
    // "<name>-<menu>" and "<name>-<menu>-<submenu>".
    void captureMenus(const QString& name, const Capture& capture, const QStringList& titles = {});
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
