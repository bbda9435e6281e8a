// Times the printed lists: the telephone list exported in each format, and each report laid out
// and written as PDF, beside the plain SQL reading the same rows.
#include "BenchGoals.h"
#include "BenchSections.h"
#include "BenchTiming.h"
#include "common/TestDataModule.h"

#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"
#include "reports/PrintScratch.h"
#include "reports/ReportCollection.h"
#include "reports/ReportDefinition.h"
#include "reports/engine/ReportEngine.h"
#include "reports/engine/ReportSources.h"
#include "reports/export/TableExporter.h"

#include <QTemporaryDir>
#include <optional>

namespace mandrol::bench
{

namespace
{

// The record card report prints one page per member; this many show its speed.
constexpr int RecordCards = 1000;

// The text serves both as the file's extension and, in capitals, as the format's name in the
// report line.
const QList<std::pair<ExportFormat, QString>> Formats = {
    {ExportFormat::Csv, "csv"},   {ExportFormat::Text, "txt"}, {ExportFormat::Tab, "tab"},
    {ExportFormat::Xls, "xls"},   {ExportFormat::Doc, "doc"},  {ExportFormat::Rtf, "rtf"},
    {ExportFormat::Html, "html"}, {ExportFormat::Xlsx, "xlsx"}};

// Asks for every value of every row and drops it, so that the floor includes the fetching and
// converting that any reader of these rows must do.
Timing readAll(fb::Transaction& transaction, const QString& sql)
{
    return measure([&] {
        fb::Statement statement(transaction, sql);
        statement.execute();
        while (statement.next())
            for (int c = 0; c < statement.columnCount(); ++c)
                statement.value(c);
    });
}

// The text serves both the floor and the report, so the two read the same rows in the same order.
// Without a work table the members are read straight from STAMKORT, limited to RecordCards;
// otherwise the definition's order is added only if it has one.
QString printQuery(const ReportDefinition& definition)
{
    if (!definition.hasWorkTable())
        return QStringLiteral("select first %1 * from STAMKORT order by EFTERNAVN")
            .arg(RecordCards);
    QString sql = QStringLiteral("select * from ") + definition.workTable;
    if (!definition.order.isEmpty())
        sql += QStringLiteral(" order by ") + definition.order.join(QStringLiteral(", "));
    return sql;
}

// Builds the source anew from the SQL on each call, so the printing and the later page count each
// get rows of their own.
ReportData reportData(fb::Transaction& transaction, const ReportDefinition& definition,
                      const QString& sql)
{
    const Pipeline rows = ReportSources::fromQuery(transaction, {}, sql);
    return definition.hasWorkTable() ? ReportSources::workTableReport(transaction, rows)
                                     : ReportSources::recordCardReport(transaction, rows);
}

void benchPdf(fb::Transaction& transaction, const ReportDefinition& definition,
              const QString& folder)
{
    // Lives to the end of the function, because the floor, the printing and the page count all
    // read the work table's rows.
    std::optional<PrintScratch> scratch; // as the print command collects and prints
    if (definition.hasWorkTable())
        scratch.emplace(transaction);
    ReportCollection(transaction, [](int, int) {}).run(definition);
    if (!definition.hasWorkTable())
        transaction.commitRetaining(); // the refreshed units, as the print command saves them
    const QString sql = printQuery(definition);
    Timing floor = readAll(transaction, sql);
    // The record cards also draw on service records and courses, so reading those two tables is
    // added to the floor. Only the wall time grows; the goal below does not use the floor.
    if (!definition.hasWorkTable()) {
        floor.wall += readAll(transaction, "select * from TJENUDN").wall;
        floor.wall += readAll(transaction, "select * from UDDANNELSE").wall;
    }
    // As the print command drives the engine.
    ReportEngine engine;
    // Loading the template is timed with the layout and the writing, since each print does all of
    // it.
    const Timing ours = measure([&] {
        engine.setTemplateFileName(QStringLiteral(MANDROL_SOURCE_DIR "/resources/RAPPORTER/") +
                                   definition.templateFile);
        engine.loadFromFile();
        engine.setDevice(ReportEngine::Device::Pdf);
        engine.setFileName(folder + "/" + definition.key + ".pdf");
        engine.print(reportData(transaction, definition, sql));
    });
    // Laid out a second time, outside the measuring, just to learn the number of pages for the
    // report line.
    const qsizetype pages = engine.layout(reportData(transaction, definition, sql)).pages.size();
    report(QStringLiteral("%1 to PDF (%2 pages)").arg(definition.key).arg(pages), ours, floor);
    // The goal is a fixed 1500 ms of processor time for the whole report, not a ratio to the floor
    // as for the collections.
    BenchGoals::check(QStringLiteral("%1 to PDF").arg(definition.key), ours.processor, 1500,
                      QStringLiteral("ms"));
}

} // namespace

void benchReportOutput(test::TestDataModule& data)
{
    fb::Transaction& transaction = data.transaction();
    QTemporaryDir dir;
    std::optional<PrintScratch> scratch(std::in_place, transaction); // as the print command exports
    ReportCollection(transaction, [](int, int) {
    }).run(*ReportDefinition::find(QStringLiteral("TELEFONLISTE")));
    const QString listSql =
        QStringLiteral("select * from UDSK_TELEFONLISTE order by EFTERNAVN, FORNAVNE");
    // Read once and used as the floor of every format, since all of them export the same rows.
    const Timing listFloor = readAll(transaction, listSql);
    for (const auto& [format, extension] : Formats) {
        // The query is part of each measured export, which makes it comparable with a floor that
        // reads the rows too.
        const Timing ours = measure([&] {
            const Pipeline rows = ReportSources::fromQuery(transaction, {}, listSql);
            TableExporter::write(rows, format, dir.filePath("liste." + extension), "Telefonliste");
        });
        report(QStringLiteral("telephone list export to ") + extension.toUpper(), ours, listFloor);
    }
    // The telephone list's rows must be gone before the PDF runs, as each report with a work table
    // there opens a scratch of its own and collects afresh.
    scratch.reset();
    for (const ReportDefinition& definition : ReportDefinition::all())
        benchPdf(transaction, definition, dir.path());
}

} // namespace mandrol::bench
