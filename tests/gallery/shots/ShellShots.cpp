#include "Stage.h"

#include "shell/TfmFOERSTESTART.h"
#include "shell/TfmLOGIN.h"
#include "shell/TfmMAINMENU.h"
#include "shell/TfmSPLASH.h"
#include "ui/SizeRule.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QMenu>
#include <QMenuBar>

using namespace mandrol;
using namespace mandrol::gallery;

MANDROL_SHOTS(a_shell)
{
    {
        TfmSPLASH splash;
        splash.startAsSplash(10);
        splash.show();
        Stage::settle();
        capture(QStringLiteral("shell-splash"), splash, {});
    }
    {
        std::unique_ptr<TfmSPLASH> about(TfmSPLASH::createAboutBox());
        about->show();
        Stage::settle();
        capture(QStringLiteral("shell-about"), *about, {});
    }
    {
        TfmLOGIN login;
        login.show();
        Stage::settle();
        capture(QStringLiteral("shell-login"), login, {});
    }
    {
        TfmFOERSTESTART firstStart;
        firstStart.show();
        Stage::settle();
        capture(QStringLiteral("shell-first-start"), firstStart, {});
        firstStart.rbSERVER->setChecked(true);
        firstStart.edSERVER->setText(QStringLiteral("kontorserver"));
        Stage::settle();
        capture(QStringLiteral("shell-first-start-server"), firstStart, {});
    }
    TfmMAINMENU& main = stage.mainWindow();
    capture(QStringLiteral("shell-main"), main, {});
    for (QAction* entry : main.menuBar()->actions()) {
        QMenu* menu = entry->menu();
        if (!menu)
            continue;
        const QString name = QStringLiteral("shell-menu-") + entry->text().remove(QLatin1Char('&'));
        menu->popup(main.menuBar()->mapToGlobal(main.menuBar()->actionGeometry(entry).bottomLeft()));
        Stage::settle();
        capture(name, main, {});
        for (QAction* item : menu->actions()) {
            if (QMenu* submenu = item->menu()) {
                menu->setActiveAction(item);
                submenu->popup(menu->mapToGlobal(menu->actionGeometry(item).topRight()));
                Stage::settle();
                capture(name + QLatin1Char('-') + item->text().remove(QLatin1Char('&')), main, {});
                submenu->hide();
            }
        }
        menu->hide();
        Stage::settle();
    }
    QMdiSubWindow* users = stage.openChild(QStringLiteral("TfmBRUGERE"));
    capture(QStringLiteral("shell-TfmBRUGERE"), *users, SizeRule::scaled(QSize(456, 301)));
    stage.closeAllChildren();
}
