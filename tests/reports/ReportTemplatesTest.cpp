/*
 * Renders the report templates with sample data and reads the results back as text, to check page
 * counts, headings, totals and the lines of the text file. data() fills a work table and wraps a
 * query on it, printPdf() loads a template into an engine and prints it, and the PDF tools turn
 * the result into text with a form feed between pages. The same engine and data then feed the text
 * file, so both outputs are judged against one set of rows. The continuation test multiplies
 * detail rows in the shared transaction before it collects its data, so that members run over page
 * breaks.
 */
#include "ReportTestData.h"
#include "common/TestDataModule.h"
#include "common/TestRunner.h"

#include "data/fb/Statement.h"
#include "reports/engine/ReportEngine.h"
#include "reports/engine/ReportSources.h"
#include "reports/export/ReportTextFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace mandrol;

// Every template of the program renders the sample company to PDF and to the text file.
class ReportTemplatesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDataModule> m_module;
    // Deleted together with the test object, so PDFs that are to be kept must go to the folder
    // given by the environment variable.
    QTemporaryDir m_dir;

    fb::Transaction& transaction() { return m_module->transaction(); }

    // An empty table name selects the record cards, which query STAMKORT directly and need no work
    // table.
    ReportData data(const QString& table, const QString& query)
    {
        if (table.isEmpty())
            return ReportSources::recordCardReport(
                transaction(), ReportSources::fromQuery(transaction(), QStringLiteral("m"), query));
        // The work table must be filled before the query on it is made, or the report would see
        // old rows or none.
        test::fillWorkTable(transaction(), table);
        return ReportSources::workTableReport(
            transaction(), ReportSources::fromQuery(transaction(), QStringLiteral("q"), query));
    }

    // Takes the first column of the first row, so the statement should yield a single number.
    int count(const QString& sql)
    {
        return fb::Statement(transaction(), sql).executeScalar().toInt();
    }

    // Where the rendered reports are kept for looking at them (and the window gallery).
    QString outputFolder()
    {
        const QString kept = qEnvironmentVariable("MANDROL_REPORT_OUTPUT");
        // A folder named by the environment may not exist yet; mkpath creates its parents too and
        // accepts one that is already there.
        if (!kept.isEmpty())
            QDir().mkpath(kept);
        return kept.isEmpty() ? m_dir.path() : kept;
    }

    // The program's template `file` printed to the PDF `name` in the output folder.
    QString printPdf(ReportEngine& engine, const QString& file, const ReportData& reportData,
                     const QString& name)
    {
        // The file name must be set before loading. The template stays in the engine after
        // printing, and the caller can go on to write the text file from it.
        engine.setTemplateFileName(test::templateFolder() + file);
        engine.loadFromFile();
        const QString pdf = outputFolder() + QLatin1Char('/') + name + QStringLiteral(".pdf");
        engine.setDevice(ReportEngine::Device::Pdf);
        engine.setFileName(pdf);
        engine.print(reportData);
        return pdf;
    }

private slots:
    void initTestCase()
    {
        m_module = std::make_unique<test::TestDataModule>(true);
        // Without the tools the extracted text would be empty and every test would fail for a
        // misleading reason. A failure here makes Qt Test skip the test functions.
        QVERIFY(test::havePdfTools());
    }
    void cleanupTestCase() { m_module.reset(); }

    void rendersSampleCompany_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("pagesSql");
        QTest::addColumn<QStringList>("texts");
        // RDB$DATABASE is a Firebird system table with one row, so this gives 0. The test compares
        // page counts only above 0, so 0 means that any number of pages will do.
        const QString any = QStringLiteral("select 0 from RDB$DATABASE");
        QTest::newRow("alarm plan")
            << "ALARMERINGSPLAN.RTM"
            << "UDSK_ALARMERINGSPLAN"
            << "select * from UDSK_ALARMERINGSPLAN where ALARMERINGSPLANID > 0 order by ENHED, "
               "FUNKTION desc"
            << any << QStringList{"ALARMERINGSPLAN", "NAVN OG ADRESSE", "Antal medlemmer: 30"};
        QTest::newRow("assignment plan")
            << "ENKADRERINGSPLAN.RTM"
            << "UDSK_ALARMERINGSPLAN"
            << "select * from UDSK_ALARMERINGSPLAN where ALARMERINGSPLANID > 0 order by ENHED, "
               "FUNKTION desc"
            << any << QStringList{"ENKADRERINGSPLAN DeMARS/DeMAP", "P-NUMMER", "S-NUMMER"};
        QTest::newRow("education overview")
            << "UDDANNELSESOVERSIGT.RTM"
            << "UDSK_UDDANNELSESOVERSIGT"
            << "select * from UDSK_UDDANNELSESOVERSIGT where PERSONID > 0 order by EFTERNAVN, "
               "FORNAVNE, UDDANNELSEFRA"
            << any << QStringList{"UDDANNELSESOVERSIGT", "MYN/ENHED"};
        // The empty table name leads to the record card branch of data(). One page per member is
        // expected, so the page query counts STAMKORT.
        QTest::newRow("record cards")
            << "STAMKORT.RTM"
            << ""
            << "select * from STAMKORT order by EFTERNAVN"
            << "select count(*) from STAMKORT"
            << QStringList{"STAMKORT", "Tjeneste/Udnævnelse", "Tegn for lang tjeneste"};
        QTest::newRow("telephone list")
            << "TELEFONLISTE.RTM"
            << "UDSK_TELEFONLISTE"
            << "select * from UDSK_TELEFONLISTE where TELEFONLISTEID > 0 order by EFTERNAVN, "
               "FORNAVNE"
            << any << QStringList{"TELEFONLISTE", "POSTNR OG BY", "Antal medlemmer: 30"};
        QTest::newRow("weapon storage control")
            << "VABENOPBKONTROL.RTM"
            << "UDSK_VABENOPBKONTROL"
            << "select * from UDSK_VABENOPBKONTROL where PERSONID > 0 order by ENHED, FUNKTION desc"
            << any << QStringList{"VÅBENOPBEVARINGSKONTROL", "ANSVARLIG"};
        // One page per weapon type is expected. count(distinct) passes over nulls, so coalesce
        // turns them into an empty string and members without a type count as one more page.
        QTest::newRow("weapon list")
            << "VABENLISTE.RTM"
            << "UDSK_VABENLISTE"
            << "select * from UDSK_VABENLISTE where VABENLISTEID > 0 order by VABENTYPE"
            << "select count(distinct coalesce(VABENTYPE, '')) from UDSK_VABENLISTE"
            << QStringList{"VÅBENLISTE", "TIL TJENESTEBRUG", "FORNAVNE", "P-NUMMER",
                           "Antal",      "Uden våben"};
        QTest::newRow("equipment lent out")
            << "UDRUSTNING.RTM"
            << "UDSK_UDRUSTNING"
            << "select * from UDSK_UDRUSTNING where PERSONID > 0 order by EFTERNAVN, FORNAVNE"
            << any << QStringList{"UDLÅNT UDRUSTNING", "UDLEVERET AF", "Antal udlån: "};
    }

    void rendersSampleCompany()
    {
        QFETCH(QString, file);
        QFETCH(QString, table);
        QFETCH(QString, query);
        QFETCH(QString, pagesSql);
        QFETCH(QStringList, texts);
        const ReportData reportData = data(table, query);
        // The two kinds of report name their main pipeline differently, and the name must match
        // what data() built.
        const Pipeline& rows = *reportData.find(
            table.isEmpty() ? QStringLiteral("DBPSTAMKORT") : QStringLiteral("DBPipelineUDSKRIFT"));
        // Guards the checks below: with no rows, the index of the last row would be -1.
        QVERIFY(rows.rowCount() > 0);

        ReportEngine engine;
        const QString pdf = printPdf(engine, file, reportData, file);
        const int pages = test::pdfPageCount(pdf);
        // The page queries run after data() has filled the work table, which the weapon list needs
        // because it counts types there.
        if (count(pagesSql) > 0)
            QCOMPARE(pages, count(pagesSql));
        QVERIFY(pages > 0);
        const QString text = test::pdfText(pdf);
        // Both places take the same number, so a PDF of 3 pages must contain "Side 3 af 3", the
        // footer of its last page. The list is this run's own copy, so the data rows are not
        // changed.
        texts << QStringLiteral("VRK6215") << QStringLiteral("Side %1 af %1").arg(pages);
        for (const QString& expected : texts)
            QVERIFY2(text.contains(expected), qPrintable(expected + "\n" + text.left(3000)));
        // Nothing cut short, and the last page holds the last row, not a total alone.
        QVERIFY2(!text.contains(QChar(0x2026)), qPrintable(text.left(3000)));
        // columnIndex() is negative for a column that is not there; such reports are expected to
        // hold the name in NAVN.
        const QString name = rows.columnIndex(QStringLiteral("EFTERNAVN")) >= 0
                                 ? QStringLiteral("EFTERNAVN")
                                 : QStringLiteral("NAVN");
        // Takes only the first word, as a name of several words may be broken or spaced
        // differently in the extracted text.
        const QString lastName =
            rows.value(rows.rowCount() - 1, name).toString().trimmed().section(' ', 0, 0);
        // pdftotext ends every page with a form feed. Skipping empty parts drops the piece after
        // the final one, so last() is the last page.
        const QString lastPage = text.split(QChar('\f'), Qt::SkipEmptyParts).last();
        QVERIFY2(lastPage.contains(lastName), qPrintable(lastName + "\n" + lastPage));

        const QString textFile = m_dir.filePath(file + QStringLiteral(".TXT"));
        // Relies on printPdf() having loaded the template into this engine.
        ReportTextFile(engine.reportTemplate(), reportData, file).write(textFile);
        QFile written(textFile);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QStringList lines =
            QString::fromUtf8(written.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        int expectedLines = rows.rowCount();
        // Record cards write a line per member and one per row in each of four detail tables. With
        // 30 members and 100 detail rows in all, 130 lines are expected under the headings.
        if (table.isEmpty())
            expectedLines += count("select (select count(*) from TJENUDN) + (select count(*) from "
                                   "UDDANNELSE) + (select count(*) from DEKO) + (select count(*) "
                                   "from DUELIG) from RDB$DATABASE");
        // Heading lines first (one per kind of line, each kind then named first on its lines);
        // every line fills its heading's columns and says whose it is.
        const int headings = table.isEmpty() ? 5 : 1;
        QCOMPARE(lines.size(), expectedLines + headings);
        // Maps the kind of line to its heading cells. A report with a single heading uses the
        // empty string as key, as its first cell is then a real column.
        QHash<QString, QStringList> headingOf;
        for (const QString& line : lines.mid(0, headings)) {
            const QStringList cells = line.split(QLatin1Char('\t'));
            headingOf.insert(headings > 1 ? cells.first() : QString(), cells);
        }
        for (const QString& line : lines.mid(headings)) {
            const QStringList cells = line.split(QLatin1Char('\t'));
            const QStringList heading = headingOf.value(headings > 1 ? cells.first() : QString());
            // A missing or extra tab would shift the values under the wrong headings.
            QCOMPARE(cells.size(), heading.size());
            // indexOf() gives -1 for a missing heading, so the larger value is the column that
            // exists. If neither does, the result is -1 and the check below stops before it is
            // used as an index.
            const qsizetype who = std::max(heading.indexOf(QStringLiteral("EFTERNAVN")),
                                           heading.indexOf(QStringLiteral("NAVN")));
            QVERIFY2(who >= 0 && !cells[who].trimmed().isEmpty(), qPrintable(line));
        }
    }

    // A member whose rows run over a page break is named again, with "(fortsat)", at the top
    // of the next page: no page begins with rows whose member stands on the page before.
    void memberIsNamedAgainOnAContinuedPage_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("detailTable");
        QTest::addColumn<QString>("query");
        // Text from the column heading line, used to find where the page heading ends and the
        // members begin.
        QTest::addColumn<QString>("lastHeading");
        QTest::newRow("education overview")
            << "UDDANNELSESOVERSIGT.RTM"
            << "UDSK_UDDANNELSESOVERSIGT"
            << "UDDANNELSE"
            << "select * from UDSK_UDDANNELSESOVERSIGT where PERSONID > 0 order by EFTERNAVN, "
               "FORNAVNE, UDDANNELSEFRA"
            << "SE BEM.";
        QTest::newRow("equipment lent out")
            << "UDRUSTNING.RTM"
            << "UDSK_UDRUSTNING"
            << "UDLEVUDRUST"
            << "select * from UDSK_UDRUSTNING where PERSONID > 0 order by EFTERNAVN, FORNAVNE"
            << "UDLEVERET AF";
    }

    void memberIsNamedAgainOnAContinuedPage()
    {
        QFETCH(QString, file);
        QFETCH(QString, table);
        QFETCH(QString, detailTable);
        QFETCH(QString, query);
        QFETCH(QString, lastHeading);
        // Every member with rows gets 32 times as many: several of them then fill pages.
        const QString columns =
            detailTable == QLatin1String("UDDANNELSE")
                ? QStringLiteral(
                      "PERSONID, UDDANNELSEFRA, UDDANNELSETIL, UDDANNELSE, MYNDIGHEDENHED, "
                      "BEFOJELSE, UDLOB, STATUS, SEBEMARKNING")
                : QStringLiteral("PERSONID, UDRUSTNINGSNR, UDLEVERETDEN, UDLEVERETAF");
        // Each pass copies the whole table into itself and so doubles it: 3 rows become 6, 12, 24,
        // 48 and 96.
        for (int i = 0; i < 5; ++i)
            fb::Statement(
                transaction(),
                QStringLiteral("insert into %1 (%2) select %2 from %1").arg(detailTable, columns))
                .execute();
        // Must follow the inserts, because this call collects the detail rows into the work table.
        const ReportData reportData = data(table, query);
        const Pipeline& rows = *reportData.find(QStringLiteral("DBPipelineUDSKRIFT"));
        QStringList surnames;
        for (int r = 0; r < rows.rowCount(); ++r)
            surnames.append(rows.value(r, QStringLiteral("EFTERNAVN")).toString().trimmed());
        // The space after the surname keeps a short name from matching a longer one that begins
        // with it. An empty result means that the line is not a member's heading.
        auto memberOf = [&](const QString& line) {
            for (const QString& surname : std::as_const(surnames))
                if (line.startsWith(surname + QLatin1Char(' ')))
                    return surname;
            return QString();
        };

        ReportEngine engine;
        const QString pdf = printPdf(engine, file, reportData, QStringLiteral("fortsat-") + file);
        // One entry per page, in page order, which the comparison with the page before depends on.
        const QStringList pages = test::pdfText(pdf).split(QChar('\f'), Qt::SkipEmptyParts);
        QVERIFY(pages.size() > 3);
        QString runningOn; // the last member named on the page before
        int continued = 0;
        for (const QString& page : pages) {
            QStringList lines;
            // The layout option pads columns with spaces; simplified() trims and collapses them so
            // that a line can begin with the surname.
            for (const QString& line : page.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                lines.append(line.simplified());
            // QStringList matches a pattern against the whole string, hence the ".*" on both
            // sides. Escaping keeps the full stop in "SE BEM." literal.
            const qsizetype heading = lines.indexOf(
                QRegularExpression(QStringLiteral(".*") + QRegularExpression::escape(lastHeading) +
                                   QStringLiteral(".*")));
            // Also requires a line after the heading, since that one is read next.
            QVERIFY2(heading >= 0 && heading + 1 < lines.size(), qPrintable(page));
            // Every page begins with a member's heading line, never with their rows alone.
            const QString first = lines[heading + 1];
            QVERIFY2(!memberOf(first).isEmpty(), qPrintable(first));
            if (first.contains(QStringLiteral("(fortsat)"))) {
                // On the first page runningOn is still empty, so a continuation there would fail
                // as well.
                QCOMPARE(memberOf(first), runningOn);
                ++continued;
            }
            // The mark belongs at the top of a page only; further down it would mean a member
            // named again without a page break.
            for (const QString& line : lines.mid(heading + 2))
                QVERIFY2(!line.contains(QStringLiteral("(fortsat)")), qPrintable(line));
            // Done after the checks, so they still see the page before. The last match wins, which
            // leaves the member whose rows may run on.
            for (const QString& line : std::as_const(lines))
                if (!memberOf(line).isEmpty())
                    runningOn = memberOf(line);
        }
        // Without at least one continued page the loop would have passed without testing the mark.
        QVERIFY(continued > 0);
    }
};

MANDROL_TEST(ReportTemplatesTest)
#include "ReportTemplatesTest.moc"
