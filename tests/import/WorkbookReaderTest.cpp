/*
 * Checks that workbooks in the older binary formats and the zipped one give the same kind of cell
 * texts, and that unreadable ones end in a WorkbookError with a usable reason. The reading tests
 * go from a file through WorkbookReader to the text at a row and column, both counted from 1. The
 * failure tests cut or overwrite the bytes of real workbooks, so that the damage is the only thing
 * wrong with them. A read that returns where an error is due runs into QFAIL.
 */
#include "ImportFixture.h"
#include "common/TestRunner.h"

#include "import/WorkbookError.h"
#include "import/WorkbookReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace mandrol;

class WorkbookReaderTest : public QObject
{
    Q_OBJECT

private slots:
    void cellsBecomeTexts_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");

        struct Cell {
            int row;
            const char* text;
        };
        // Column B of celletyper: one cell of each kind.
        const Cell kinds[] = {
            {1, "Æblegrød med \"fløde\""},
            {2, "8000"},
            {3, "12,5"},
            {4, "-0,25"},
            {5, "1,5E20"},
            {6, "1,23456789012346E17"},
            {7, "43861"}, // a date is its number
            {10, "=SUM(B2:B3)"},
            {11, "=IF(B2>1,\"ja\",\"nej\")"},
            {12, "=$B$2*2+(B3-1)/4"},
        };
        // Both formats run through the same ten cells, so a difference between the two readers
        // shows up as one failing row, such as "celletyper.xls B7".
        for (const char* file : {"celletyper.xls", "celletyper.xlsx"})
            for (const Cell& cell : kinds)
                QTest::addRow("%s B%d", file, cell.row)
                    << QString::fromLatin1(file) << cell.row << 2 << QString::fromUtf8(cell.text);
        QTest::addRow("first sheet only") << "celletyper.xlsx" << 1 << 1 << "Tekst";
        // A cell without content is an empty text, not an error.
        QTest::addRow("empty cell") << "celletyper.xls" << 13 << 1 << "";

        // Both places of %1 get the number. The dash and the euro sign lie outside Latin-1, so
        // these texts cannot be kept as one byte per character.
        const QString text =
            QStringLiteral("Række %1 – en længere tekst om Ærø, Øster Ålbæk og €uro nummer %1");
        // The file keeps its texts in one shared table that spills over into CONTINUE records.
        // Text n stands in row n + 1, so number 120 is read from row 121.
        for (int number : {1, 60, 120})
            QTest::addRow("shared text %d across CONTINUE", number)
                << "mange_tekster.xls" << number + 1 << 2 << text.arg(number);

        // A shared formula is stored once for a range and adjusted for each cell. From row 2 to
        // row 11 the relative A2 must become A11, while A$2 stays.
        QTest::addRow("shared formula, first") << "delte_formler.xls" << 2 << 2 << "=A2*2+A$2";
        QTest::addRow("shared formula, last") << "delte_formler.xls" << 11 << 2 << "=A11*2+A$2";

        QTest::addRow("Excel 95 text") << "personer_excel95.xls" << 2 << 3 << "Æbelø";
        QTest::addRow("Excel 95 number") << "personer_excel95.xls" << 2 << 1 << "4711";
        QTest::addRow("Excel 95 decimal") << "personer_excel95.xls" << 5 << 5 << "5000,5";
        QTest::addRow("Excel 95 formula") << "personer_excel95.xls" << 4 << 4 << "=B4&\" \"&C4";
    }

    void cellsBecomeTexts()
    {
        QFETCH(QString, file);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        QCOMPARE(WorkbookReader::read(test::workbook(file)).text(row, column), text);
    }

    void numbersInGeneralFormat_data()
    {
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 8000.0 << "8000";
        QTest::newRow("decimal") << 12.5 << "12,5";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative zero") << -0.0 << "0";
        // The sum is stored as 0.30000000000000004; rounded to 15 digits it is 0,3.
        QTest::newRow("15 digits") << 0.1 + 0.2 << "0,3";
        QTest::newRow("third") << 1.0 / 3 << "0,333333333333333";
        QTest::newRow("15-digit whole") << 123456789012345.0 << "123456789012345";
        // Small numbers switch to an exponent, written without a leading zero: E-5, not E-05.
        QTest::newRow("tiny") << 0.00001 << "1E-5";
    }

    void numbersInGeneralFormat()
    {
        QFETCH(double, number);
        QFETCH(QString, text);
        QCOMPARE(CellTable::numberText(number), text);
    }

    void unreadableFilesAreNamedInTheReason_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("reason");

        // The damaged contents are cut from workbooks that importsTheList reads successfully, so
        // the cut alone must cause the error.
        QFile xls(test::workbook(QStringLiteral("personer.xls")));
        QVERIFY(xls.open(QIODevice::ReadOnly));
        const QByteArray workbook = xls.readAll();
        QFile xlsx(test::workbook(QStringLiteral("personer.xlsx")));
        QVERIFY(xlsx.open(QIODevice::ReadOnly));
        const QByteArray zipped = xlsx.readAll();

        QTest::newRow("empty") << QByteArray() << "ikke et Excel-regneark";
        QTest::newRow("text file") << QByteArray("Fornavn;Efternavn\n") << "ikke et Excel-regneark";
        // 1500 bytes hold the 512-byte header, one whole sector and part of the next, enough to be
        // recognised as a workbook but not to be read.
        QTest::newRow("xls cut short") << workbook.left(1500) << "beskadiget";
        // A zip archive has its directory at the end, so the first half lacks it.
        QTest::newRow("xlsx cut short") << zipped.left(zipped.size() / 2) << "beskadiget";
    }

    void unreadableFilesAreNamedInTheReason()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        // The name ends in .xls for the zipped contents too, so the kind of file has to be told
        // from its bytes.
        const QString path = folder.filePath(QStringLiteral("liste.xls"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        // Closing writes out the buffered bytes; the reader opens the file by path and must find
        // all of them.
        file.close();
        try {
            WorkbookReader::read(path);
            QFAIL("read");
        } catch (const WorkbookError& error) {
            QVERIFY2(error.reason().contains(path), qPrintable(error.reason()));
            QVERIFY2(error.reason().contains(reason), qPrintable(error.reason()));
        }
    }

    // Damage written into the container of a real workbook: each must end in its reason.
    void damagedContainersAreRefused_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("reason");
        QTest::newRow("chain loops") << "loop"
                                     << "løber i ring";
        QTest::newRow("chain leaves the file") << "outside"
                                               << "peger uden for filen";
        QTest::newRow("huge table count") << "count"
                                          << "større end filen";
        QTest::newRow("stream larger than file") << "size"
                                                 << "større end filen";
    }

    void damagedContainersAreRefused()
    {
        QFETCH(QString, damage);
        QFETCH(QString, reason);
        QFile file(test::workbook(QStringLiteral("personer.xls")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        // Container numbers are little-endian whatever the machine. Both helpers work on `bytes`
        // itself, so each write is seen by the later read.
        const auto u32At = [&](qsizetype offset) {
            return qFromLittleEndian<quint32>(bytes.constData() + offset);
        };
        const auto setU32 = [&](qsizetype offset, quint32 value) {
            qToLittleEndian(value, bytes.data() + offset);
        };
        // The compound file header holds the first directory sector at 0x30 and the first sector
        // of the allocation table at 0x4C.
        const quint32 directory = u32At(0x30);
        const quint32 firstFatSector = u32At(0x4C);
        // Sector n begins at (n + 1) * 512, as the header fills the first 512 bytes, and a table
        // entry takes 4 bytes. The directory's entry is made to name itself as the next sector, so
        // its chain has no end. This works while the directory sector is below 128, the number of
        // entries in one table sector.
        if (damage == u"loop")
            setU32((firstFatSector + 1) * 512 + 4 * directory, directory);
        else if (damage == u"outside")
            setU32(0x30, 0x00FFFFFF);
        else if (damage == u"count")
            setU32(0x2C, 0x7FFFFFFF);
        else // the size of the first stream in the directory after the root
            setU32((directory + 1) * 512 + 128 + 120, 0x7FFFFFFF);
        try {
            // Reads from memory, so there is no path to find in the reason and only the kind of
            // damage is checked.
            WorkbookReader::readBytes(bytes);
            QFAIL("read");
        } catch (const WorkbookError& error) {
            QVERIFY2(error.reason().contains(reason), qPrintable(error.reason()));
        }
    }

    void missingFileIsNamed()
    {
        const QString path = QStringLiteral("/findes/ikke/liste.xls");
        try {
            WorkbookReader::read(path);
            QFAIL("read");
        } catch (const WorkbookError& error) {
            // The path must be right at the start of the reason, not just somewhere in it.
            QVERIFY(error.reason().startsWith(QStringLiteral("Excel-filen \"%1\"").arg(path)));
        }
    }
};

MANDROL_TEST(WorkbookReaderTest)
#include "WorkbookReaderTest.moc"
