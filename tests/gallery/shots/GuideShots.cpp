#include "Stage.h"

#include "recordcard/RecordCardSettings.h"
#include "shell/TfmMAINMENU.h"
#include "ui/ChildWindow.h"
#include "ui/SizeRule.h"

#include <QMdiSubWindow>
#include <QScreen>

using namespace mandrol;
using namespace mandrol::gallery;

// The user guide's pictures of the main window: smaller than the gallery's screen, as on an
// office PC, so that the menus stay readable on the guide's page; once with a record card
// open, then with the menus the guide explains. Before the import shots add their members.
MANDROL_SHOTS(a_shell_guide)
{
    TfmMAINMENU& main = stage.mainWindow();
    main.showNormal();
    // Room for the window's frame on the screen at a large font.
    main.resize(SizeRule::scaled(QSize(960, 620)).boundedTo(main.screen()->availableSize() * 0.9));
    main.move(main.screen()->availableGeometry().topLeft());
    Stage::settle();
    QMdiSubWindow* card = stage.openChild(QStringLiteral("TfmSTAMKORT"));
    card->showNormal(); // the card opens as it was left, maximised by the record card's shots
    ChildWindow::openCentred(*card, SizeRule::scaled(RecordCardSettings::DesignSize));
    Stage::settle();
    capture(QStringLiteral("guide-main"), main, {});
    stage.closeAllChildren();
    // Just room for the longest menu, so that the guide's page shows it large enough to read.
    main.resize(SizeRule::scaled(QSize(560, 340)));
    Stage::settle();
    stage.captureMenus(
        QStringLiteral("guide-menu"), capture,
        {QStringLiteral("&Filer"), QStringLiteral("&Udskrifter"), QStringLiteral("&Funktioner")});
    main.showMaximized();
    Stage::settle();
}
