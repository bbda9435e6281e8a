// Times a DeMars import of a workbook with a row per member, as .xls and .xlsx, written by the
// program's own table export: half the rows find their member by person number, the others
// create one. Beside it the plain SQL doing the same in two statements.
#include "BenchSections.h"
#include "BenchTiming.h"
#include "common/TestDataModule.h"

#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"
#include "import/CellTable.h"
#include "import/DeMarsImport.h"
#include "import/WorkbookError.h"
#include "import/WorkbookReader.h"
#include "reports/engine/ReportSources.h"
#include "reports/export/TableExporter.h"

#include <stdexcept>

namespace mandrol::bench
{

namespace
{

// The members' rows under the DeMars headings, column A the person number.
QByteArray demarsWorkbook(fb::Transaction& transaction, ExportFormat format)
{
    const Pipeline members = ReportSources::fromQuery(
        transaction, {},
        "SELECT COALESCE(PNUMMER, 'N' || PERSONID), FORNAVNE, EFTERNAVN, ADRESSE, POSTNR, "
        "'By ' || POSTNR FROM STAMKORT ORDER BY PERSONID");
    QList<QVariantList> rows;
    for (int row = 0; row < members.rowCount(); ++row) {
        QVariantList values;
        for (int column = 0; column < members.columns().size(); ++column)
            values.append(members.value(row, column));
        rows.append(values);
    }
    const Pipeline list(
        QStringLiteral("DeMars"),
        {"Personnummer", "Fornavn", "Efternavn", "Gade og husnummer", "Postnummer", "By"}, rows);
    return TableExporter::content(list, format, QStringLiteral("DeMars"));
}

Timing plainImport(fb::Transaction& transaction)
{
    return measure([&] {
        fb::Statement(transaction, "UPDATE STAMKORT SET FORNAVNE = FORNAVNE, EFTERNAVN = "
                                   "EFTERNAVN, ADRESSE = ADRESSE, POSTNR = POSTNR WHERE PNUMMER "
                                   "IS NOT NULL")
            .execute();
        fb::Statement(transaction,
                      "INSERT INTO STAMKORT (FOEDSELSDATO, PNUMMER, FORNAVNE, EFTERNAVN, ADRESSE, "
                      "POSTNR) SELECT '1900-01-01', 'N' || PERSONID, FORNAVNE, EFTERNAVN, "
                      "ADRESSE, POSTNR FROM STAMKORT WHERE PNUMMER IS NULL")
            .execute();
    });
}

void benchFormat(fb::Transaction& transaction, ExportFormat format, const QString& name)
{
    const int members =
        fb::Statement(transaction, "SELECT COUNT(*) FROM STAMKORT").executeScalar().toInt();
    const QByteArray workbook = demarsWorkbook(transaction, format);
    DeMarsImport::Counts counts;
    const Timing ours = measure([&] {
        const CellTable cells = WorkbookReader::readBytes(workbook);
        if (!DeMarsImport::hasCorrectHeadings(cells) ||
            DeMarsImport::personRowCount(cells) != members)
            throw std::runtime_error("the benchmark's workbook is no DeMars list");
        counts = DeMarsImport(transaction).run(cells, [](int, int) {});
    });
    transaction.rollbackRetaining();
    const Timing floor = plainImport(transaction);
    transaction.rollbackRetaining();
    report(QStringLiteral("DeMars import %1, %2 rows (%3 updated)")
               .arg(name)
               .arg(counts.updated + counts.created)
               .arg(counts.updated),
           ours, floor);
}

} // namespace

void benchImport(test::TestDataModule& data)
{
    for (const auto& [format, name] : {std::pair(ExportFormat::Xls, QStringLiteral(".xls")),
                                       std::pair(ExportFormat::Xlsx, QStringLiteral(".xlsx"))}) {
        // A workbook the import refuses is a finding of the run, not its end.
        try {
            benchFormat(data.transaction(), format, name);
        } catch (const WorkbookError& error) {
            data.transaction().rollbackRetaining();
            reportFigure(QStringLiteral("DeMars import %1 fails").arg(name), error.reason());
        }
    }
}

} // namespace mandrol::bench
