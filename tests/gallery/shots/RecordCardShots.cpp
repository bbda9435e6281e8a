/*
 * Opens the record card once and walks through its tabs twice, first with the frame maximised and
 * then at the card's design size.
 */
#include "Stage.h"

#include "recordcard/TfmSTAMKORT.h"
#include "ui/ChildWindow.h"

#include <QMdiSubWindow>

using namespace mandrol;
using namespace mandrol::gallery;

// Every tab of the record card, maximised and at its design size.
MANDROL_SHOTS(c_recordcard)
{
    QMdiSubWindow* frame = stage.openChild(QStringLiteral("TfmSTAMKORT"));
    frame->showMaximized();
    Stage::settle();
    Stage::captureTabs(*frame->widget(), QStringLiteral("recordcard-maximised"), *frame, {},
                       capture);
    // The frame leaves its maximised state before it is given the design size.
    frame->showNormal();
    Stage::settle();
    const QSize design = qobject_cast<TfmSTAMKORT*>(frame->widget())->designSize();
    ChildWindow::openCentred(*frame, design);
    Stage::settle();
    Stage::captureTabs(*frame->widget(), QStringLiteral("recordcard-design"), *frame, design,
                       capture);
    stage.closeAllChildren();
}
