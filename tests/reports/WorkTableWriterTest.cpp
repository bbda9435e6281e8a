/*
 * Checks that WorkTableWriter puts rows into a work table in the order given, with text cut to the
 * column widths, and keeps the rows ahead of a faulty one. The helper values() builds row n from
 * its number alone, write() hands it to the writer and expected() states the same row as text. The
 * tests read the table back through written(), on the same transaction as the writer, and compare
 * the two lists. Each run gets its own data module, since the comparison allows no other rows in
 * the table.
 */
#include "common/TestDataModule.h"
#include "common/TestRunner.h"

#include "data/fb/DbError.h"
#include "data/fb/Statement.h"
#include "reports/WorkTableWriter.h"

#include <QDateTime>
#include <QTest>

using namespace mandrol;

namespace
{

// The cuts at 30 and 75 characters in expected() belong to this table's EFTERNAVN and
// KOREUDDANNELSE, so another table here needs other numbers there.
const QString kTable = QStringLiteral("UDSK_UDDANNELSESOVERSIGT");

// Row `n`: a surname longer than its column, first names only on every third row, a course
// text and a birth date on every other row.
QVariantMap values(int n)
{
    // Row 1 repeats "Efternavn-1-" to 36 characters, so even the shortest surname passes 30. The
    // course text is 7 characters times n % 15: empty for rows 15, 30 and 45, and past 75 from 11
    // repeats (77) on.
    QVariantMap values{{"PERSONID", n},
                       {"EFTERNAVN", QStringLiteral("Efternavn-%1-").arg(n).repeated(3)},
                       {"FORNAVNE", n % 3 == 0 ? QStringLiteral("Åse %1").arg(n) : QString()},
                       {"KOREUDDANNELSE", QStringLiteral("kursus ").repeated(n % 15)}};
    // On odd rows the key is left out altogether, so write() does not set the column at all.
    if (n % 2 == 0)
        values.insert("FOEDSELSDATO", QDate(1950, 1, 1).addDays(n).startOfDay());
    return values;
}

// The same row as read back: "~" for no value.
QString expected(int n, const QString& emptyText)
{
    const QVariantMap row = values(n);
    // Empty text turns into `emptyText`, which follows the writer's mode, while a missing date is
    // "~" in both modes.
    const QString firstNames = row.value("FORNAVNE").toString();
    const QString course = row.value("KOREUDDANNELSE").toString().left(75);
    return QStringList{QString::number(n), row.value("EFTERNAVN").toString().left(30),
                       firstNames.isEmpty() ? emptyText : firstNames,
                       n % 2 == 0 ? QDate(1950, 1, 1).addDays(n).toString(Qt::ISODate) : "~",
                       course.isEmpty() ? emptyText : course}
        .join('|');
}

// The columns are set in the map's key order, not the table's, so they are matched by name.
void write(WorkTableWriter& writer, const QVariantMap& values)
{
    WorkTableWriter::Row row = writer.row();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        row.set(it.key(), it.value());
    writer.write(row);
}

} // namespace

class WorkTableWriterTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDataModule> m_module;

    fb::Transaction& transaction() { return m_module->transaction(); }

    QStringList written()
    {
        // The tests never set UDDANNELSESOVERSIGTID; sorting by it is what makes the order of
        // writing visible.
        fb::Statement select(transaction(),
                             "SELECT PERSONID, EFTERNAVN, FORNAVNE, FOEDSELSDATO, KOREUDDANNELSE "
                             "FROM " +
                                 kTable + " ORDER BY UDDANNELSESOVERSIGTID");
        select.execute();
        QStringList rows;
        while (select.next()) {
            QStringList values;
            for (int i = 0; i < select.columnCount(); ++i) {
                const QVariant value = select.value(i);
                values.append(value.isNull() ? QStringLiteral("~")
                              : value.typeId() == QMetaType::QDateTime
                                  ? value.toDate().toString(Qt::ISODate)
                                  : value.toString());
            }
            rows.append(values.join('|'));
        }
        return rows;
    }

private slots:
    void init() { m_module = std::make_unique<test::TestDataModule>(); }
    void cleanup() { m_module.reset(); }

    // Enough rows for whole blocks and a part of one.
    void writesEveryRowInOrder_data()
    {
        QTest::addColumn<int>("emptyText");
        QTest::addColumn<QString>("emptyAs");
        QTest::newRow("no value") << int(WorkTableWriter::EmptyText::NoValue) << "~";
        QTest::newRow("one space") << int(WorkTableWriter::EmptyText::OneSpace) << " ";
    }

    void writesEveryRowInOrder()
    {
        QFETCH(int, emptyText);
        QFETCH(QString, emptyAs);
        WorkTableWriter writer(transaction(), kTable, WorkTableWriter::EmptyText(emptyText));
        QStringList expectedRows;
        for (int n = 1; n <= 45; ++n) {
            write(writer, values(n));
            expectedRows.append(expected(n, emptyAs));
        }
        // This has to come before written(), as the last block may be only part full here.
        writer.finish();
        QCOMPARE(written(), expectedRows);
    }

    // A value the table cannot take fails with the database's message; the rows before it
    // stay, the rows after it are not written.
    void keepsTheRowsBeforeAFaultyOne()
    {
        WorkTableWriter writer(transaction(), kTable);
        QStringList expectedRows;
        bool failed = false;
        // The error may come from a later write than row 20's when rows go out in blocks, so the
        // loop may run on to 40 and stops at the first failure.
        for (int n = 1; n <= 40 && !failed; ++n) {
            QVariantMap row = values(n);
            if (n == 20)
                row.insert("FOEDSELSDATO", QStringLiteral("ikke en dato"));
            try {
                write(writer, row);
            } catch (const fb::DbError&) {
                failed = true;
            }
            // Rows 1 to 19 are expected whichever write reported the error.
            if (n < 20)
                expectedRows.append(expected(n, "~"));
        }
        QVERIFY(failed);
        QCOMPARE(written(), expectedRows);
    }
};

MANDROL_TEST(WorkTableWriterTest)
#include "WorkTableWriterTest.moc"
