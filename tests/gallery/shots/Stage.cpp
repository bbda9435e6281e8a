/*
 * Builds a running program for the shots and drives its windows. The constructor makes the test
 * data, registers the windows, creates the main window and logs in; after that, windows are opened
 * by class name through the main window or the window registry. Each step that changes the screen
 * is followed by settle(), so that a capture sees the finished window.
 */
#include "Stage.h"

#include "common/Components.h"
#include "shell/TfmLOGIN.h"
#include "shell/TfmMAINMENU.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace mandrol::gallery
{

Stage::Stage() : m_data(std::make_unique<test::TestDataModule>(true))
{
    registerWindows();
    m_mainWindow = std::make_unique<TfmMAINMENU>();
    m_login = std::make_unique<TfmLOGIN>();
    logIn(*m_mainWindow, *m_login);
}

void Stage::registerWindows()
{
    // The static's initialiser runs once per process, however many stages are made.
    static const bool registered = (registerAllWindows(), true);
    Q_UNUSED(registered);
}

void Stage::logIn(TfmMAINMENU& mainWindow, TfmLOGIN& login)
{
    // Queued before showFirstTime(), so the login is filled in once events are processed. With the
    // dialog as context, the call is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, &login, [&login] {
        test::enterLogin(login, QStringLiteral("SYSADM"),
                         test::TestDataModule::firstAdminPassword());
    });
    mainWindow.showFirstTime(login);
    mainWindow.activateWindow();
    settle();
}

Stage::~Stage()
{
    // Child windows are closed while the main window and the data module still exist; the members
    // are destroyed only after this body.
    closeAllChildren();
}

QMdiSubWindow* Stage::openChild(const QString& windowClass)
{
    return openChildOf(*m_mainWindow, windowClass);
}

QMdiSubWindow* Stage::openChildOf(TfmMAINMENU& mainWindow, const QString& windowClass)
{
    mainWindow.openWindow(windowClass);
    settle();
    return test::component<QMdiArea>(mainWindow, "mdiArea")->activeSubWindow();
}

void Stage::closeAllChildren()
{
    test::component<QMdiArea>(*m_mainWindow, "mdiArea")->closeAllSubWindows();
    settle();
}

void Stage::settle()
{
    // Deferred deletions are sent explicitly because processEvents() alone may leave them waiting.
    // The repeated rounds let work run that was queued by the round before.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

std::unique_ptr<QWidget> Stage::showModal(const QString& windowClass)
{
    return showModalOver(*m_mainWindow, windowClass);
}

std::unique_ptr<QWidget> Stage::showModalOver(TfmMAINMENU& mainWindow, const QString& windowClass)
{
    const WindowRegistry::Entry* entry = WindowRegistry::find(windowClass);
    if (!entry)
        return nullptr;
    std::unique_ptr<QWidget> window(entry->create(&mainWindow));
    // The returned pointer owns the window, so closing it must not delete it as well.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    settle();
    return window;
}

void Stage::captureTabs(QWidget& window, const QString& name, QWidget& shown, QSize designSize,
                        const Capture& capture)
{
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    // A window without the page control gives no pictures.
    for (int index = 0; tabs && index < tabs->count(); ++index) {
        tabs->setCurrentIndex(index);
        settle();
        const QString caption = tabs->tabText(index).remove(QLatin1Char('&'));
        // A tab "&Side 1/2" under the name "card" becomes "card-Side_1_2", since a slash would be
        // read as a folder.
        capture(QStringLiteral("%1-%2")
                    .arg(name, caption)
                    .replace(QLatin1Char(' '), QLatin1Char('_'))
                    .replace(QLatin1Char('/'), QLatin1Char('_')),
                shown, designSize);
    }
}

void Stage::captureMenus(const QString& name, const Capture& capture, const QStringList& titles)
{
    QMenuBar* bar = m_mainWindow->menuBar();
    for (QAction* entry : bar->actions()) {
        QMenu* menu = entry->menu();
        // Titles are compared with the entry's text before "&" is removed, so they must include
        // the mnemonic mark.
        if (!menu || !(titles.isEmpty() || titles.contains(entry->text())))
            continue;
        const QString menuName = name + QLatin1Char('-') + entry->text().remove(QLatin1Char('&'));
        // popup() returns at once, where exec() would wait for the user and hold up the capture.
        menu->popup(bar->mapToGlobal(bar->actionGeometry(entry).bottomLeft()));
        settle();
        capture(menuName, *m_mainWindow, {});
        for (QAction* item : menu->actions()) {
            if (QMenu* submenu = item->menu()) {
                menu->setActiveAction(item);
                submenu->popup(menu->mapToGlobal(menu->actionGeometry(item).topRight()));
                settle();
                capture(menuName + QLatin1Char('-') + item->text().remove(QLatin1Char('&')),
                        *m_mainWindow, {});
                // Hidden before the next item, so each picture has one submenu open.
                submenu->hide();
            }
        }
        menu->hide();
        settle();
    }
}

// The title must match exactly, including any "&"; without a match the result is null.
QMenu* Stage::menu(const QString& title) const
{
    for (QAction* action : m_mainWindow->menuBar()->actions())
        if (action->menu() && action->text() == title)
            return action->menu();
    return nullptr;
}

} // namespace mandrol::gallery
