// Times the output of the printed lists at 10,000 members beside the plain SQL reading the
// same rows: laying out and writing the telephone list as PDF, its table export as XLS, and
// the record cards of 1,000 members (one page each) as PDF.
#include "BenchTiming.h"
#include "SyntheticCompany.h"
#include "common/TestDataModule.h"

#include "data/fb/Statement.h"
#include "reports/ReportCollection.h"
#include "reports/ReportDefinition.h"
#include "reports/engine/ReportDevices.h"
#include "reports/engine/ReportLayout.h"
#include "reports/engine/ReportSources.h"
#include "reports/engine/TemplateParser.h"
#include "reports/export/TableExporter.h"

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

using namespace mandrol;
using namespace mandrol::bench;

namespace
{

constexpr int Members = 10000;

void readAll(fb::Transaction& transaction, const QString& sql)
{
    fb::Statement statement(transaction, sql);
    statement.execute();
    while (statement.next())
        for (int c = 0; c < statement.columnCount(); ++c)
            statement.value(c);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    test::TestDataModule module;
    fb::Transaction& transaction = module.transaction();
    SyntheticCompany::generate(transaction, Members);
    ReportCollection(transaction, [](int, int) {})
        .run(*ReportDefinition::find(QStringLiteral("TELEFONLISTE")));
    QTemporaryDir dir;
    const QString templates = QStringLiteral(MANDROL_SOURCE_DIR "/resources/RAPPORTER/");
    const QString listSql = QStringLiteral("select * from UDSK_TELEFONLISTE order by EFTERNAVN, FORNAVNE");
    const QString cardSql = QStringLiteral("select first 1000 * from STAMKORT order by EFTERNAVN");
    std::printf("Report output at %d members\n", Members);

    const Timing listPlain = measure([&] { readAll(transaction, listSql); });
    int pages = 0;
    const Timing list = measure([&] {
        const ReportTemplate layout = TemplateParser::parseFile(templates + "TELEFONLISTE.RTM");
        const ReportData data = ReportSources::workTableReport(
            transaction, ReportSources::fromQuery(transaction, {}, listSql));
        const LaidOutReport laid = ReportLayout(layout, data, "TELEFONLISTE.RTM").run();
        pages = int(laid.pages.size());
        ReportDevices::writePdf(laid, dir.filePath("liste.pdf"));
    });
    report(qPrintable(QStringLiteral("telephone list to PDF (%1 pages)").arg(pages)), list, listPlain);

    const Timing xls = measure([&] {
        const Pipeline rows = ReportSources::fromQuery(transaction, {}, listSql);
        TableExporter::write(rows, ExportFormat::Xls, dir.filePath("liste.xls"), "Telefonliste");
    });
    report("telephone list export to XLS", xls, listPlain);

    const Timing cardsPlain = measure([&] {
        readAll(transaction, cardSql);
        readAll(transaction, "select * from TJENUDN");
        readAll(transaction, "select * from UDDANNELSE");
    });
    const Timing cards = measure([&] {
        const ReportTemplate layout = TemplateParser::parseFile(templates + "STAMKORT.RTM");
        const ReportData data = ReportSources::recordCardReport(
            transaction, ReportSources::fromQuery(transaction, {}, cardSql));
        const LaidOutReport laid = ReportLayout(layout, data, "STAMKORT.RTM").run();
        ReportDevices::writePdf(laid, dir.filePath("stamkort.pdf"));
    });
    report("1,000 record cards to PDF", cards, cardsPlain);
    return 0;
}
