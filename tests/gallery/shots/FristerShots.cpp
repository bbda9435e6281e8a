/*
 * Takes a picture of the deadline window, then presses its preview button and takes one of the
 * printed list.
 */
#include "Stage.h"
#include "common/Components.h"

#include "frister/TfmFRISTER.h"
#include "reports/engine/ReportEngine.h"
#include "reports/engine/ReportPreview.h"
#include "ui/SizeRule.h"

#include <QMdiSubWindow>
#include <QPushButton>

using namespace mandrol;
using namespace mandrol::gallery;

// "Frister" over the sample company, and its print in the preview.
MANDROL_SHOTS(s_frister)
{
    QMdiSubWindow* frame = stage.openChild(QStringLiteral("TfmFRISTER"));
    capture(QStringLiteral("frister"), *frame, SizeRule::scaled(TfmFRISTER::DesignSize));
    auto* list = qobject_cast<TfmFRISTER*>(frame->widget());
    // Set before the click, because the preview is reached from there. It maximises the preview
    // and captures it, and is removed afterwards so that later previews do not meet it.
    ReportEngine::setPreviewResponder([&](ReportPreview& preview) {
        preview.showMaximized();
        Stage::settle();
        capture(QStringLiteral("reports-preview-FRISTER"), preview, QSize());
    });
    test::component<QPushButton>(*list, "BitBtnVIS")->click();
    ReportEngine::setPreviewResponder({});
    stage.closeAllChildren();
}
