/*
 * Goes through all report definitions and takes a picture of the criteria window for each, named
 * by the report's key.
 */
#include "Stage.h"

#include "reports/ReportDefinition.h"
#include "reports/TfmKRITERIER.h"
#include "shell/TfmMAINMENU.h"
#include "ui/SizeRule.h"

using namespace mandrol;
using namespace mandrol::gallery;

// The criteria window once per report: each offers its own criteria.
MANDROL_SHOTS(e_reports)
{
    // A new window for each report, given its key before it is shown, so nothing carries over from
    // the report before.
    for (const ReportDefinition& report : ReportDefinition::all()) {
        TfmKRITERIER window(&stage.mainWindow());
        window.setWindowTitle(QStringLiteral("Udskrift - ") + report.key);
        window.setProperty("ReportKey", report.key);
        window.show();
        Stage::settle();
        capture(QStringLiteral("reports-TfmKRITERIER-") + report.key, window,
                SizeRule::scaled(TfmKRITERIER::DesignSize));
    }
}
