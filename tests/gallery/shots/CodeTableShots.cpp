/*
 * Runs the commands of the references menu one by one and takes a picture of each window they
 * open, named by its window class.
 */
#include "Stage.h"
#include "common/Components.h"

#include "shell/TfmMAINMENU.h"
#include "ui/ReferenceTableEditor.h"
#include "ui/SizeRule.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

using namespace mandrol;
using namespace mandrol::gallery;

// Every window of "&Filer" / "&Referencer", opened by its menu command.
MANDROL_SHOTS(b_codetables)
{
    // Found by its exact text inside the files menu.
    QMenu* references = nullptr;
    for (QAction* item : stage.menu(QStringLiteral("&Filer"))->actions())
        if (item->menu() && item->text() == QStringLiteral("&Referencer"))
            references = item->menu();
    for (QAction* command : references->actions()) {
        command->trigger();
        Stage::settle();
        // The active child is the window just opened, since each one is closed before the next
        // command runs.
        QMdiSubWindow* frame =
            test::component<QMdiArea>(stage.mainWindow(), "mdiArea")->activeSubWindow();
        auto* window = qobject_cast<ReferenceTableEditor*>(frame->widget());
        capture(QStringLiteral("codetable-") + window->definition().windowClass, *frame,
                SizeRule::scaled(window->definition().size));
        stage.closeAllChildren();
    }
}
