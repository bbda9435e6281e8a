/*
 * Runs each report from its data to a laid-out document and pictures that in the preview window.
 * The template is parsed, the data is collected and selected in the stage's transaction, and the
 * layout joins the two. The finished pages serve both the preview and, in the gallery program, a
 * PDF, so the two show the same layout.
 */
#include "Stage.h"

#include "reports/CriteriaValues.h"
#include "reports/ReportCollection.h"
#include "reports/ReportDefinition.h"
#include "reports/ReportSelection.h"
#include "reports/engine/ReportDevices.h"
#include "reports/engine/ReportLayout.h"
#include "reports/engine/ReportPreview.h"
#include "reports/engine/ReportSources.h"
#include "reports/engine/TemplateParser.h"

#include <QCoreApplication>
#include <QDir>

using namespace mandrol;
using namespace mandrol::gallery;

namespace
{

// The gallery program keeps each report's PDF beside the pictures; the window tests do not.
QString pdfFolder()
{
    // An empty folder name tells the shot below to write no PDF files.
    if (QCoreApplication::applicationName() != QLatin1String("mandrol-gallery"))
        return QString();
    // The first program argument is the output folder; without one, the files go to
    // gallery/reports.
    const QString folder = QDir(QCoreApplication::arguments().value(1, QStringLiteral("gallery")))
                               .filePath(QStringLiteral("reports"));
    QDir().mkpath(folder);
    return folder;
}

// The collection runs before the selection is built and queried. The resulting rows are then
// handed to just one of two sources, depending on whether the report has a work table.
ReportData reportData(fb::Transaction& transaction, const ReportDefinition& report)
{
    ReportCollection(transaction, [](int, int) {}).run(report);
    const ReportSelection selection = ReportSelection::build(report, {});
    Pipeline rows =
        ReportSources::fromQuery(transaction, QString(), selection.sql(), selection.params);
    return report.hasWorkTable() ? ReportSources::workTableReport(transaction, std::move(rows))
                                 : ReportSources::recordCardReport(transaction, std::move(rows));
}

} // namespace

// The preview window with the first page of each of the eight reports of the sample company.
MANDROL_SHOTS(r_reports)
{
    fb::Transaction& transaction = stage.data().transaction();
    const QString pdfs = pdfFolder();
    for (const ReportDefinition& report : ReportDefinition::all()) {
        const QString file =
            QStringLiteral(MANDROL_SOURCE_DIR "/resources/RAPPORTER/") + report.templateFile;
        const ReportTemplate layout = TemplateParser::parseFile(file);
        const LaidOutReport pages =
            ReportLayout(layout, reportData(transaction, report), report.templateFile).run();
        if (!pdfs.isEmpty())
            ReportDevices::writePdf(pages, QDir(pdfs).filePath(report.templateFile + ".pdf"),
                                    layout.title);
        ReportPreview preview(pages, layout.title);
        preview.showMaximized();
        Stage::settle();
        // The name is copied because remove() changes the string it is called on. A template
        // called LISTE.RTM would give "reports-preview-LISTE".
        capture(QStringLiteral("reports-preview-") + QString(report.templateFile).remove(".RTM"),
                preview, QSize());
    }
}
