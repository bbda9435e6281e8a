/*
 * Checks the five badge dates, which fall 10, 20, 25, 40 and 50 years after the seniority date.
 */
#include "common/TestRunner.h"

#include "recordcard/BadgeDates.h"

#include <QTest>

using namespace mandrol;

class BadgeDatesTest : public QObject
{
    Q_OBJECT

private slots:
    void datesFromTheSeniorityDate_data()
    {
        QTest::addColumn<QVariant>("seniority");
        QTest::addColumn<QStringList>("dates");
        QTest::newRow("15-06-1985")
            << QVariant(QDate(1985, 6, 15).startOfDay())
            << QStringList{"15-06-1995", "15-06-2005", "15-06-2010", "15-06-2025", "15-06-2035"};
        // Each date is counted from the seniority date itself: 1994 falls back to the 28th, yet
        // 2004 has the 29th again.
        QTest::newRow("29 February")
            << QVariant(QDate(1984, 2, 29).startOfDay())
            << QStringList{"28-02-1994", "29-02-2004", "28-02-2009", "29-02-2024", "28-02-2034"};
        // Without a date there are still five texts, all empty.
        QTest::newRow("no seniority date") << QVariant() << QStringList{"", "", "", "", ""};
    }

    void datesFromTheSeniorityDate()
    {
        QFETCH(QVariant, seniority);
        QFETCH(QStringList, dates);
        const auto texts = BadgeDates::texts(seniority);
        QCOMPARE(QStringList(texts.begin(), texts.end()), dates);
    }
};

MANDROL_TEST(BadgeDatesTest)
#include "BadgeDatesTest.moc"
