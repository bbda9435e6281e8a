/*
 * Checks that Formats::date writes day, month and year with leading zeros, leaves out the time of
 * day and gives an empty text for an invalid date.
 */
#include "common/TestRunner.h"

#include "ui/Formats.h"

#include <QTest>

using namespace mandrol;

class FormatsTest : public QObject
{
    Q_OBJECT

private slots:
    void dateIsDayMonthYear_data()
    {
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no date") << QDateTime() << QString();
        QTest::newRow("one-digit day and month") << QDate(2026, 1, 5).startOfDay() << "05-01-2026";
        QTest::newRow("last day of the year") << QDate(1999, 12, 31).startOfDay() << "31-12-1999";
        QTest::newRow("leap day, with a time")
            << QDateTime(QDate(2024, 2, 29), QTime(23, 59)) << "29-02-2024";
        // The year too is padded, to four digits.
        QTest::newRow("the first year") << QDate(1, 1, 1).startOfDay() << "01-01-0001";
        QTest::newRow("an old register's year 1900")
            << QDate(1900, 3, 1).startOfDay() << "01-03-1900";
    }

    void dateIsDayMonthYear()
    {
        QFETCH(QDateTime, value);
        QFETCH(QString, expected);
        QCOMPARE(Formats::date(value), expected);
        // Qt's own formatting serves as a second measure for valid dates; the invalid one is held
        // only against the empty text.
        if (value.isValid())
            QCOMPARE(Formats::date(value), value.toString("dd-MM-yyyy"));
    }
};

MANDROL_TEST(FormatsTest)
#include "FormatsTest.moc"
