#include "Stage.h"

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

namespace mandrol::gallery {

Stage::Stage() : m_data(std::make_unique<test::TestDataModule>(true))
{
    registerWindows();
    m_mainWindow = std::make_unique<TfmMAINMENU>();
    m_login = std::make_unique<TfmLOGIN>();
    logIn(*m_mainWindow, *m_login);
}

void Stage::registerWindows()
{
    static const bool registered = (registerAllWindows(), true);
    Q_UNUSED(registered);
}

void Stage::logIn(TfmMAINMENU& mainWindow, TfmLOGIN& login)
{
    QTimer::singleShot(0, &login, [&login] {
        QTest::keyClicks(login.edBRUGERNAVN, QStringLiteral("SYSADM"));
        QTest::keyClicks(login.edPASSWORD, test::TestDataModule::firstAdminPassword());
        QTest::mouseClick(login.BitBtnLogin, Qt::LeftButton);
    });
    mainWindow.showFirstTime(login);
    mainWindow.activateWindow();
    settle();
}

Stage::~Stage()
{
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
    return mainWindow.mdiArea->activeSubWindow();
}

void Stage::closeAllChildren()
{
    m_mainWindow->mdiArea->closeAllSubWindows();
    settle();
}

void Stage::settle()
{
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
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    settle();
    return window;
}

void Stage::captureTabs(QWidget& window, const QString& name, QWidget& shown, QSize designSize,
                        const Capture& capture)
{
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    for (int index = 0; tabs && index < tabs->count(); ++index) {
        tabs->setCurrentIndex(index);
        settle();
        const QString caption = tabs->tabText(index).remove(QLatin1Char('&'));
        capture(QStringLiteral("%1-%2").arg(name, caption).replace(QLatin1Char(' '), QLatin1Char('_'))
                    .replace(QLatin1Char('/'), QLatin1Char('_')),
                shown, designSize);
    }
}

QMenu* Stage::menu(const QString& title) const
{
    for (QAction* action : m_mainWindow->menuBar()->actions())
        if (action->menu() && action->text() == title)
            return action->menu();
    return nullptr;
}

} // namespace mandrol::gallery
