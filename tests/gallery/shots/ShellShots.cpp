/*
 * Pictures the windows around the start of the program, then the main window, its menus and the
 * user window. The first four windows are made directly, each in its own block, so that one is
 * destroyed before the next appears. The rest use the stage's main window, which is already logged
 * in.
 */
#include "Stage.h"
#include "common/Components.h"

#include "shell/TfmFOERSTESTART.h"
#include "shell/TfmLOGIN.h"
#include "shell/TfmMAINMENU.h"
#include "shell/TfmSPLASH.h"
#include "ui/SizeRule.h"

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRadioButton>

using namespace mandrol;
using namespace mandrol::gallery;

// Shots run in name order, so the leading "a_" puts this one ahead of names such as c_recordcard.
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
        // The same window is pictured again with the server choice made and a server name filled
        // in.
        test::component<QRadioButton>(firstStart, "rbSERVER")->setChecked(true);
        test::component<QLineEdit>(firstStart, "edSERVER")->setText(QStringLiteral("kontorserver"));
        Stage::settle();
        capture(QStringLiteral("shell-first-start-server"), firstStart, {});
    }
    TfmMAINMENU& main = stage.mainWindow();
    capture(QStringLiteral("shell-main"), main, {});
    stage.captureMenus(QStringLiteral("shell-menu"), capture);
    QMdiSubWindow* users = stage.openChild(QStringLiteral("TfmBRUGERE"));
    capture(QStringLiteral("shell-TfmBRUGERE"), *users, SizeRule::scaled(QSize(456, 301)));
    stage.closeAllChildren();
}
