/*
 * Exports one query result to the program's file formats, reads the output back and compares the
 * cells with the rows they came from. initTestCase loads the telephone list once into m_rows,
 * which the tests then share without changing it. expectedCells turns those rows into the wanted
 * text, and readText and parseCsv bring text files back to the same shape. Other tests take the
 * RTF and XLS output apart, let LibreOffice convert the files where it is installed, and run the
 * telephone list export through its messages, overwrite question and folder errors.
 */
#include "ReportTestData.h"
#include "XlsCells.h"
#include "common/TestDataModule.h"
#include "common/TestRunner.h"

#include "data/fb/Statement.h"
#include "import/xls/CompoundFileReader.h"
#include "reports/engine/ReportError.h"
#include "reports/engine/ReportSources.h"
#include "reports/export/CompoundFileWriter.h"
#include "reports/export/ExportValue.h"
#include "reports/export/TableExporter.h"
#include "reports/export/TelephoneListExport.h"
#include "ui/ExportProgress.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace mandrol;

namespace
{

// Decodes the file as UTF-8 and drops a leading byte order mark. With the mark left in, the first
// heading would not compare equal to its plain name.
QString readText(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// Splits comma-separated lines with quoted cells.
QList<QStringList> parseCsv(const QString& text)
{
    // A state machine over single characters: quoted says whether commas and line ends are cell
    // content or separators. A quoted line break therefore stays inside its cell instead of
    // starting a new row.
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // The doubled quote must be tested before the single one, which ends the quoted part.
            // The cell "a ""b""" in a file reads back as a "b".
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                cell += text[++i];
            else if (c == '"')
                quoted = false;
            else
                cell += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row.append(cell);
            cell.clear();
        } else if (c == '\n') {
            // A row is added only at a line feed, so the text has to end with one for its last row
            // to count.
            row.append(cell);
            rows.append(row);
            row.clear();
            cell.clear();
        } else if (c != '\r') {
            // Carriage returns outside quotes are dropped, so CRLF and LF line ends give the same
            // rows.
            cell += c;
        }
    }
    return rows;
}

} // namespace

class TableExportTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDataModule> m_module;
    // Filled once in initTestCase and only read afterwards; the order of the tests does not matter
    // to it.
    Pipeline m_rows;
    // Removed with its files when the test object goes, including what the tests leave behind.
    QTemporaryDir m_dir;

    // The rows as the export writes them, headings first.
    QList<QStringList> expectedCells() const
    {
        // The braces make the column names the first row, so data row r of m_rows stands at index
        // r + 1.
        QList<QStringList> cells{m_rows.columns()};
        for (int r = 0; r < m_rows.rowCount(); ++r) {
            QStringList row;
            // Uses the exporter's own text conversion, so the file tests compare layout and
            // completeness. The conversion itself is pinned by valuesAreWrittenAsSet.
            for (int c = 0; c < m_rows.columns().size(); ++c)
                row.append(ExportValue::text(m_rows.value(r, c)));
            cells.append(row);
        }
        return cells;
    }

    // The closing slash is needed because the expected paths are made by putting the file name
    // straight after the folder.
    QString exportFolder() const { return m_dir.path() + QLatin1Char('/'); }

private slots:
    void initTestCase()
    {
        m_module = std::make_unique<test::TestDataModule>(true);
        test::fillWorkTable(m_module->transaction(), QStringLiteral("UDSK_TELEFONLISTE"));
        // The order by fixes the row order of the result, apart from people with the same name,
        // and the query runs just once for the whole class.
        m_rows = ReportSources::fromQuery(
            m_module->transaction(), QStringLiteral("q"),
            QStringLiteral("select * from UDSK_TELEFONLISTE where "
                           "TELEFONLISTEID > 0 order by EFTERNAVN, FORNAVNE"));
        // Loops over an empty result would pass without checking anything. A failure here makes Qt
        // Test skip the test functions.
        QVERIFY(m_rows.rowCount() > 10);
    }
    void cleanupTestCase() { m_module.reset(); }
    // Runs before each data row as well, so the counts of shown messages start from zero there.
    void init() { m_module->responder().clear(); }

    void valuesAreWrittenAsSet_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        // A date-time at midnight is written as a date alone; with another time of day, as in the
        // next row, the time comes first.
        QTest::newRow("date") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0)))
                              << "05-03-2024";
        QTest::newRow("date-time")
            << QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 7))) << "14:07 05-03-2024";
        QTest::newRow("time") << QVariant(QTime(9, 30)) << "09:30";
        QTest::newRow("true") << QVariant(true) << "Sand";
        QTest::newRow("false") << QVariant(false) << "Falsk";
        // A single space is a value of its own and must not be trimmed away, unlike the null
        // below, which gives empty text.
        QTest::newRow("single space") << QVariant(QStringLiteral(" ")) << " ";
        QTest::newRow("null") << QVariant() << "";
    }

    void valuesAreWrittenAsSet()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QCOMPARE(ExportValue::text(value), text);
    }

    void delimitedFilesReadBack_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("CSV") << "CSV";
        QTest::newRow("TAB") << "TAB";
    }

    void delimitedFilesReadBack()
    {
        QFETCH(QString, type);
        // The type doubles as the file ending, so the two data rows write separate files.
        const QString path = m_dir.filePath(QStringLiteral("delimited.") + type);
        TableExporter::write(m_rows, exportFormatForType(type).format, path, "Telefonliste");
        const QString text = readText(path);
        QList<QStringList> cells;
        if (type == QLatin1String("CSV")) {
            cells = parseCsv(text);
        } else {
            // Skipping empty parts removes the piece after the last CRLF. The split at the tabs
            // keeps empty parts, since a null value must still hold its column.
            for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
                cells.append(line.split(QLatin1Char('\t')));
        }
        QCOMPARE(cells, expectedCells());
        // Literal names are compared here because expectedCells takes its headings from the same
        // rows as the exporter; a wrong heading in m_rows would otherwise pass.
        QCOMPARE(cells.first().mid(0, 2), (QStringList{"TELEFONLISTEID", "ENHED"}));
        QVERIFY(cells.first().contains("PERSONID"));
    }

    void plainTextAndWebPageHoldEveryValue()
    {
        const QString txt = m_dir.filePath(QStringLiteral("plain.TXT"));
        const QString html = m_dir.filePath(QStringLiteral("page.HTML"));
        TableExporter::write(m_rows, ExportFormat::Text, txt, "Telefonliste");
        TableExporter::write(m_rows, ExportFormat::Html, html, "Telefonliste");
        const QString plain = readText(txt);
        const QString page = readText(html);
        QVERIFY(plain.startsWith("Telefonliste"));
        QVERIFY(plain.contains("Eksporteret "));
        // Blank values are left out, as a search for an empty string succeeds in whatever text.
        // The web page is searched for the escaped form: A&B has to appear there as A&amp;B.
        for (const QStringList& row : expectedCells())
            for (const QString& value : row)
                if (!value.trimmed().isEmpty()) {
                    QVERIFY2(plain.contains(value), qPrintable(value));
                    QVERIFY2(page.contains(value.toHtmlEscaped()), qPrintable(value));
                }
        QCOMPARE(page.count("<th>"), m_rows.columns().size());
        // The tag is searched without its closing bracket so that rows with a class count too; the
        // extra one is the heading row.
        QCOMPARE(page.count("<tr"), m_rows.rowCount() + 1);
        // Every second data row is shaded, beginning with the second. The division rounds down: 11
        // rows give 5 shaded ones.
        QCOMPARE(page.count("<tr class=\"alt\">"), m_rows.rowCount() / 2);
        for (const char* style : {"background: #996633", "color: #FFFFFF", "background: #CFFFFF",
                                  "font-family: Arial,Helvetica", "<title>Telefonliste</title>"})
            QVERIFY2(page.contains(style), style);
    }

    // Each value stands in its heading's column: the rule under the headings marks the columns.
    void plainTextColumnsStandUnderTheirHeadings()
    {
        const QString txt = m_dir.filePath(QStringLiteral("columns.TXT"));
        TableExporter::write(m_rows, ExportFormat::Text, txt, "Telefonliste");
        const QStringList lines = readText(txt).split(QStringLiteral("\r\n"));
        // Finds the first line made up of dashes and spaces alone. The index must be above zero
        // because the headings stand on the line before it, and -1 would mean that no such line
        // exists.
        const int rule = int(lines.indexOf(QRegularExpression(QStringLiteral("^-[- ]*$"))));
        QVERIFY(rule > 0);
        QList<std::pair<int, int>> columns;
        // Each run of dashes gives a column's start and width: "--- -----" gives (0, 3) and (4,
        // 5).
        for (const QRegularExpressionMatch& dashes :
             QRegularExpression(QStringLiteral("-+")).globalMatch(lines[rule]))
            columns.append({int(dashes.capturedStart()), int(dashes.capturedLength())});
        const QList<QStringList> cells = expectedCells();
        QCOMPARE(columns.size(), cells.first().size());
        for (int r = 0; r < cells.size(); ++r) {
            // Index 0 of the cells is the heading row, one line above the rule. Data starts at
            // index 1, so rule + r is the first line below the rule for r = 1.
            const QString& line = lines[r == 0 ? rule - 1 : rule + r];
            for (int c = 0; c < columns.size(); ++c)
                QCOMPARE(line.mid(columns[c].first, columns[c].second).trimmed(),
                         cells[r][c].trimmed());
        }
    }

    // The word-processor table: columns as wide as their contents within the landscape page,
    // none narrower than its longest word; 2,000 rows written as tables of a hundred rows,
    // which a word processor opens in seconds (one table of 2,000 rows took minutes).
    void richTextColumnsFitTheirContents_data()
    {
        QTest::addColumn<int>("copies");
        QTest::newRow("sample company") << 1;
        // The division rounds down and the added copy lifts the total above 2,000: with 30 rows,
        // 67 copies make 2,010.
        QTest::newRow("2,000 rows") << 2000 / m_rows.rowCount() + 1;
    }

    void richTextColumnsFitTheirContents()
    {
        QFETCH(int, copies);
        QList<QVariantList> rows;
        for (int copy = 0; copy < copies; ++copy)
            for (int r = 0; r < m_rows.rowCount(); ++r) {
                QVariantList row;
                for (int c = 0; c < m_rows.columns().size(); ++c)
                    row.append(m_rows.value(r, c));
                rows.append(row);
            }
        // Repeating the same rows changes the length of the file but not its longest contents, so
        // the width checks below hold for both data rows.
        const Pipeline many(QStringLiteral("q"), m_rows.columns(), rows);
        const QString path = m_dir.filePath(QStringLiteral("bredder.RTF"));
        TableExporter::write(many, exportFormatForType("RTF").format, path, "Telefonliste");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString rtf = QString::fromLatin1(file.readAll());

        // Every row definition gives the same cell edges.
        static const QRegularExpression definition(QStringLiteral("\\\\trowd[^\\n]*"));
        // The shading colour is cut out of the definitions, as it may differ between rows whose
        // cell edges are the same.
        QStringList definitions;
        for (auto it = definition.globalMatch(rtf); it.hasNext();)
            definitions.append(it.next().captured().remove(QRegularExpression("\\\\clcbpat\\d+")));
        // One definition per data row and one for the headings, which are thus written once in the
        // file and not again for each table.
        QCOMPARE(definitions.size(), many.rowCount() + 1);
        QCOMPARE(definitions.count(definitions.first()), definitions.size());
        QList<int> widths;
        int left = 0;
        static const QRegularExpression edge(QStringLiteral("\\\\cellx(\\d+)"));
        // \cellx gives a cell's right edge measured from the left, so a width is the distance to
        // the edge before: edges 1000 and 2500 give widths 1000 and 1500.
        for (auto it = edge.globalMatch(definitions.first()); it.hasNext();) {
            const int right = it.next().captured(1).toInt();
            widths.append(right - left);
            left = right;
        }
        QCOMPARE(widths.size(), m_rows.columns().size());
        // Measured in twips: 16838 less 720 on both sides leaves 15398 for the columns together.
        QVERIFY2(left <= 16838 - 2 * 720, qPrintable(QString::number(left))); // landscape A4

        // No value of up to 16 characters, and no word of a longer one, wider than its column.
        static const QRegularExpression size(
            QStringLiteral("\\\\intbl\\\\plain\\\\f0\\\\fs(\\d+) "));
        // RTF states font sizes in half points, so 12 to 16 means 6 to 8 points.
        const int halfPoints = size.match(rtf).captured(1).toInt();
        QVERIFY(halfPoints >= 12 && halfPoints <= 16);
        QFont font(QStringLiteral("MS Sans Serif"));
        // A half point is 10 twips: size 16 is 8 points, or 160 twips. The measured text widths
        // can then be compared with the cell widths directly.
        font.setPixelSize(halfPoints * 10); // a pixel is a twip
        const QFontMetricsF metrics(font);
        // Headings are left out of this check. A value of up to 16 characters must fit on one
        // line; a longer one may wrap at its spaces, so its words are measured one by one. The 120
        // twips taken off keep some of the column free of text.
        for (const QStringList& cells : expectedCells().mid(1))
            for (int c = 0; c < cells.size(); ++c)
                for (const QString& word : cells[c].size() <= 16
                                               ? QStringList{cells[c]}
                                               : cells[c].split(' ', Qt::SkipEmptyParts))
                    QVERIFY2(metrics.horizontalAdvance(word) < widths[c] - 120,
                             qPrintable(word + " in " + m_rows.columns()[c]));
        // Shows that widths follow the contents: equal shares of the page would pass the checks
        // above but fail here.
        const int email = int(m_rows.columns().indexOf("EMAIL"));
        const int postalCode = int(m_rows.columns().indexOf("POSTNR"));
        QVERIFY(widths[email] > 2 * widths[postalCode]);

        // At most a hundred rows to a table; a table ends at a paragraph outside it.
        const QStringList tables = rtf.split(QStringLiteral("\\sl-2\\slmult0\\par"));
        // Adding 99 rounds up, so 2,010 rows need 21 tables. The separator stands between tables,
        // which makes the number of pieces the number of tables.
        QCOMPARE(tables.size(), (many.rowCount() + 99) / 100);
        // The limit is 101 because the first table holds the heading row besides its hundred data
        // rows.
        for (const QString& table : tables)
            QVERIFY(table.count(QStringLiteral("\\row\n")) <= 101);
        QCOMPARE(rtf.count(QStringLiteral("\\row\n")), many.rowCount() + 1);
    }

    void workbookIsBiff8InACompoundFile()
    {
        // Takes the bytes directly from the exporter without a file on disk.
        const QByteArray file = TableExporter::content(m_rows, ExportFormat::Xls, "Telefonliste");
        // A compound file is built of sectors of 512 bytes, so a remainder would mean a cut or
        // unpadded last sector.
        QCOMPARE(file.size() % 512, 0);
        QString author;
        QList<QStringList> cells = test::readXlsCells(file, &author);
        QCOMPARE(author, QStringLiteral("MandROL"));
        QList<QStringList> expected = expectedCells();
        // Empty cells are not written; numbers read back as numbers.
        for (QStringList& row : cells)
            while (row.size() < expected.first().size())
                row.append(QString());
        QCOMPARE(cells, expected);
        // The page setup codes &C&P and &R&D, for a centred page number and the date at the right,
        // as 16-bit characters. The length 16 is given because the text holds zero bytes, where a
        // plain C string would end.
        QVERIFY(file.contains(QByteArray("&\0C\0&\0P\0&\0R\0&\0D\0", 16)));
    }

    // A workbook of a large company needs more allocation-table sectors than the header
    // lists (about 7 MB and up): the file must still read back whole.
    void aLargeWorkbookReadsBackWhole_data()
    {
        QTest::addColumn<int>("bytes");
        // A FAT sector has 128 entries for sectors of 512 bytes and so covers 64 KiB. The header
        // lists 109 of them, about 6.8 MiB; 5 MiB needs about 80.
        QTest::newRow("header lists every FAT sector") << 5 * 1024 * 1024;
        QTest::newRow("one DIFAT sector") << 8 * 1024 * 1024;
        // A DIFAT sector lists 127 more FAT sectors, which takes the limit to 236, or 14.75 MiB.
        // At 17 MiB at least 272 are needed, hence a second DIFAT sector and a link between the
        // two.
        QTest::newRow("two DIFAT sectors") << 17 * 1024 * 1024;
    }

    void aLargeWorkbookReadsBackWhole()
    {
        QFETCH(int, bytes);
        QByteArray workbook(bytes, Qt::Uninitialized);
        // Neighbouring sectors get different bytes, so two that changed places would show. The
        // product passes 32 bits in the larger cases; it is unsigned, where wrapping is well
        // defined.
        for (int i = 0; i < bytes; ++i)
            workbook[i] = char((quint32(i) * 7919u) >> 3);
        CompoundFileWriter file;
        file.addStream(QStringLiteral("Workbook"), workbook);
        const QByteArray written = file.build();
        QVERIFY(written.size() > bytes);
        // The import side's reader checks the export side's writer, so the two have to agree on
        // the sector chains.
        QCOMPARE(xls::CompoundFileReader(written).stream({QStringLiteral("Workbook")}), workbook);
    }

    // LibreOffice opens every written file and finds the same cells under the headings.
    void libreOfficeOpensEveryFormat()
    {
        const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (office.isEmpty())
            QSKIP("LibreOffice is not installed");
        QDir().mkpath(m_dir.filePath("lo"));
        // A profile of its own keeps the run apart from the user's settings and from a LibreOffice
        // that is already open.
        const QString profile =
            QStringLiteral("-env:UserInstallation=file://") + m_dir.filePath("profile");
        // 44 and 34 are the character codes of the comma and the double quote, the two that
        // parseCsv works with.
        const QString toCsv = QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76");
        // The filter is named for each type instead of left to detection. DOC goes through the RTF
        // filter because its content is rich text.
        const QList<QPair<QString, QString>> cases = {{"XLS", "MS Excel 97"},
                                                      {"HTML", "HTML (StarCalc)"},
                                                      {"RTF", "Rich Text Format (StarCalc)"},
                                                      {"DOC", "Rich Text Format (StarCalc)"},
                                                      {"XLSX", "Calc MS Excel 2007 XML"}};
        const QList<QStringList> expected = expectedCells();
        for (const auto& [type, filter] : cases) {
            // The base name differs for each type, as the converted files share one folder:
            // xls.XLS becomes out/xls.csv.
            const QString path = m_dir.filePath("lo/" + type.toLower() + "." + type);
            TableExporter::write(m_rows, exportFormatForType(type).format, path, "Telefonliste");
            QProcess process;
            process.start(office, {profile, "--headless", "--norestore", "--infilter=" + filter,
                                   "--convert-to", toCsv, "--outdir", m_dir.filePath("out"), path});
            QVERIFY(process.waitForFinished(180000) && process.exitCode() == 0);
            QList<QStringList> sheet =
                parseCsv(readText(m_dir.filePath("out/" + type.toLower() + ".csv")));
            // Lines above the headings, such as a title, are dropped. If the headings are not
            // found, nothing is left and the size check below fails with the type's name.
            while (!sheet.isEmpty() && sheet.first().value(0) != QLatin1String("TELEFONLISTEID"))
                sheet.removeFirst();
            QVERIFY2(sheet.size() > m_rows.rowCount(), qPrintable(type));
            // Row 0 is the headings. value(c) gives empty text for a cell missing at the end of a
            // row, which matches an empty value.
            for (int r = 0; r <= m_rows.rowCount(); ++r)
                for (int c = 0; c < expected[r].size(); ++c)
                    QCOMPARE(sheet[r].value(c).trimmed(), expected[r][c].trimmed());
        }
    }

    void telephoneListSteps_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("file");
        QTest::newRow("TAB") << "TAB"
                             << "TELEFONLISTE.TXT";
        // An empty and an unknown type end in the same TELEFONLISTE.TXT as TAB.
        QTest::newRow("empty type") << ""
                                    << "TELEFONLISTE.TXT";
        QTest::newRow("unknown type") << "PDF"
                                      << "TELEFONLISTE.TXT";
        QTest::newRow("XLS") << "XLS"
                             << "TELEFONLISTE.XLS";
        QTest::newRow("HTML") << "HTML"
                              << "TELEFONLISTE.HTML";
        QTest::newRow("XLSX") << "XLSX"
                              << "TELEFONLISTE.XLSX";
    }

    void telephoneListSteps()
    {
        QFETCH(QString, type);
        QFETCH(QString, file);
        const QString path = exportFolder() + file;
        // Several data rows write the same file name; one left by an earlier row would bring up
        // the overwrite question in the first run.
        QFile::remove(path);
        QVERIFY(TelephoneListExport::run(m_rows, exportFolder(), type));
        QCOMPARE(m_module->responder().shown().size(), 1);
        Message done = m_module->responder().last();
        QCOMPARE(done.title, QStringLiteral("Udskrift - Telefonliste"));
        QCOMPARE(done.text, QStringLiteral("Data er gemt i filen\n\n") + path);
        QCOMPARE(done.icon, QMessageBox::Information);
        if (exportFormatForType(type).format == ExportFormat::Tab)
            QVERIFY(readText(path).startsWith("TELEFONLISTEID\tENHED\t"));

        // Again: the overwrite question; No keeps the file and says nothing more.
        m_module->responder().clear();
        // Cutting the file to 3 bytes marks it: the size is still 3 after No and larger after Yes.
        QFile::resize(path, 3);
        // The answer has to be given before the run, which asks its question while it is under
        // way.
        m_module->responder().answer(QMessageBox::No);
        QVERIFY(!TelephoneListExport::run(m_rows, exportFolder(), type));
        QCOMPARE(m_module->responder().shown().size(), 1);
        Message question = m_module->responder().last();
        QCOMPARE(question.title, QStringLiteral("Udskrift - Telefonliste"));
        QCOMPARE(question.text, QStringLiteral("Filen ") + path +
                                    QStringLiteral(" findes i allerede.\n\nSkal den overskrives?"));
        QCOMPARE(question.icon, QMessageBox::Question);
        QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(QFileInfo(path).size(), 3);

        m_module->responder().clear();
        m_module->responder().answer(QMessageBox::Yes);
        QVERIFY(TelephoneListExport::run(m_rows, exportFolder(), type));
        // Two messages this time: the overwrite question and then the notice that the data was
        // saved.
        QCOMPARE(m_module->responder().shown().size(), 2);
        QVERIFY(QFileInfo(path).size() > 3);
    }

    void missingFolderEndsTheExport_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("missing") << "/findes/ikke/";
        QTest::newRow("empty") << "";
    }

    void missingFolderEndsTheExport()
    {
        QFETCH(QString, folder);
        // The export has to leave by an exception; QFAIL ends the test if it returns normally.
        try {
            TelephoneListExport::run(m_rows, folder, "CSV");
            QFAIL("exported");
        } catch (const ReportError& e) {
            QCOMPARE(e.message(),
                     QStringLiteral("Eksportmappen ") + folder +
                         QStringLiteral("findes ikke.\n\nKontroller opsætningen i "
                                        "Funktioner - Indstillinger\n\nEksport af data "
                                        "til fil afbrydes!"));
        }
        // The export throws without showing a message itself, so telling the user is left to its
        // caller.
        QVERIFY(m_module->responder().shown().isEmpty());
    }

    void readOnlyFolderShowsTheFileError()
    {
        const QString folder = m_dir.filePath("skrivebeskyttet");
        QDir().mkpath(folder);
        // The owner may list and enter the folder but not create files in it, so the folder check
        // passes and opening the file fails.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        // An administrator account can write despite the permissions. The probe finds that out,
        // and the test is skipped since the error could not occur.
        if (QFile(folder + "/probe").open(QIODevice::WriteOnly))
            QSKIP("running with rights that ignore folder permissions");
        try {
            TelephoneListExport::run(m_rows, folder + '/', "CSV");
            QFAIL("exported");
        } catch (const ReportError& e) {
            QVERIFY2(e.message().startsWith("Filen " + folder +
                                            "/TELEFONLISTE.CSV kan ikke skrives.\n\n"),
                     qPrintable(e.message()));
            QVERIFY(e.message().size() > 60);
        }
    }

    void progressWindowSaysWhatItDoes()
    {
        ExportProgress progress(m_rows.rowCount());
        QCOMPARE(progress.labelText(), QStringLiteral("Behandler data..."));
        progress.step(3);
        // The argument of step counts from zero and the bar from one, so row 3 shows as 4.
        QCOMPARE(progress.value(), 4);
    }
};

MANDROL_TEST(TableExportTest)
#include "TableExportTest.moc"
