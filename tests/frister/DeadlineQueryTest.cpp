/*
 * Runs DeadlineQuery against a test database filled once, and checks the lines it returns and the
 * notice text made from them. Most tests start from company(), which fixes the day to Today,
 * change the criteria under test, pass them to read() and compare the count, the lines flattened
 * by described(), or DeadlineNotice::text. ExpiryMonth is tested on plain strings, without the
 * database. The tests share the rows and only read them, so they do not depend on each other's
 * order.
 */
#include "DeadlineCompany.h"
#include "common/TestDataModule.h"
#include "common/TestRunner.h"

#include "frister/DeadlineNotice.h"
#include "frister/DeadlineQuery.h"
#include "frister/ExpiryMonth.h"
#include "ui/Formats.h"

#include <QTest>

using namespace mandrol;

// The data tables carry these types through QTest's columns, which handle values by metatype. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(DeadlineKind)
Q_DECLARE_METATYPE(std::optional<DeadlineKind>)

namespace
{

// The last day of a month, so that a course expiring this month runs out today.
const QDate Today(2028, 1, 31);

// A line as "name|kind|what|date|days|!" ("!" when overdue).
QString described(const Deadline& line)
{
    // A line without a valid date leaves both date and days blank, so that its daysLeft is not
    // mistaken for a real count: "Bent Berg|Våbenopbevaringskontrol|Ingen kontrol
    // registreret|||!".
    return QStringList{line.name,
                       Deadline::kindText(line.kind),
                       line.what,
                       Formats::date(line.date.startOfDay()),
                       line.date.isValid() ? QString::number(line.daysLeft) : QString(),
                       line.overdue ? QStringLiteral("!") : QString()}
        .join(QLatin1Char('|'));
}

} // namespace

class DeadlineQueryTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDataModule> m_module;

    // Takes the criteria by value, so a test can pass its own and still use them afterwards.
    QList<Deadline> read(DeadlineCriteria criteria)
    {
        return DeadlineQuery(m_module->transaction(), std::move(criteria)).read();
    }

    // The pattern takes in the units ending in DEL and so keeps the SKUD member of the leap year
    // tests out of the counts. Period and interval stay at their defaults, which the expected
    // lines show to be 60 days and 12 months.
    static DeadlineCriteria company(const QDate& today = Today)
    {
        DeadlineCriteria criteria;
        criteria.today = today;
        criteria.unitPattern = QStringLiteral("%DEL");
        return criteria;
    }

private slots:
    // The rows are laid out around the fixed Today, not the running day, so the expected dates and
    // day counts hold whenever the tests run.
    void initTestCase()
    {
        m_module = std::make_unique<test::TestDataModule>();
        test::DeadlineCompany(m_module->transaction(), Today).addLeapYearMember();
    }
    void cleanupTestCase() { m_module.reset(); }

    // Only two digits, a dot and four digits with a real month and year give a date, the last day
    // of that month. An invalid QDate stands for a text that must be refused.
    void expiryIsReadStrictly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("lastDay");
        QTest::newRow("month and year") << "03.2024" << QDate(2024, 3, 31);
        QTest::newRow("February of a leap year") << "02.2028" << QDate(2028, 2, 29);
        QTest::newRow("February") << "02.2027" << QDate(2027, 2, 28);
        QTest::newRow("last month there is") << "12.9999" << QDate(9999, 12, 31);
        QTest::newRow("month 13") << "13.2024" << QDate();
        QTest::newRow("month 00") << "00.2024" << QDate();
        QTest::newRow("year 0000") << "03.0000" << QDate();
        QTest::newRow("one digit") << "3.2024" << QDate();
        QTest::newRow("dash") << "03-2024" << QDate();
        QTest::newRow("short year") << "03.24" << QDate();
        QTest::newRow("letters") << "ma.2024" << QDate();
        // Arabic-Indic digits spelling 03.2024. Unicode counts them as digits, so a check by
        // QChar::isDigit alone would let them through.
        QTest::newRow("other digits") << QString::fromUtf8("٠٣.٢٠٢٤") << QDate();
    }

    void expiryIsReadStrictly()
    {
        QFETCH(QString, text);
        QFETCH(QDate, lastDay);
        QCOMPARE(ExpiryMonth::lastDay(text), lastDay);
        // A refused text must still not count as blank: blank means no expiry at all, while an
        // unreadable one is listed as a line of its own.
        QVERIFY(!ExpiryMonth::isBlank(text));
    }

    // The middle text is what a month and year mask leaves when nothing is typed: two spaces, the
    // dot and four spaces.
    void anEmptyMaskedExpiryIsNoExpiry()
    {
        for (const QString& text : {QString(), QStringLiteral("  .    "), QStringLiteral(" ")})
            QVERIFY(ExpiryMonth::isBlank(text));
    }

    // Comparing the whole list pins the order as well as the contents: overdue lines first, the
    // one without a date at their head, then the coming ones by date, and the unreadable expiries
    // last.
    void listsEachKindOnItsEdgesOverdueFirst()
    {
        QStringList lines;
        for (const Deadline& line : read(company()))
            lines.append(described(line));
        // Day 0 is not yet overdue, day -1 is. The far edge is 31-03-2028: 29 days to the end of
        // February 2028 and 31 more make 60, just within the period.
        const QStringList expected{
            "Bent Berg|Våbenopbevaringskontrol|Ingen kontrol registreret|||!",
            "Carl Clausen|Uddannelse og beføjelse|DF|31-12-2027|-31|!",
            "Anna Andersen|Våbenopbevaringskontrol|Seneste kontrol 30-01-2027|30-01-2028|-1|!",
            "Bent Berg|Sikkerhedsgodkendelse|TTJ|30-01-2028|-1|!",
            "Anna Andersen|Sikkerhedsgodkendelse|HEM|31-01-2028|0|",
            "Anna Andersen|Uddannelse og beføjelse|GRU, beføjelse INSTR|31-01-2028|0|",
            "Anna Andersen|Årstegn|10-års tegn|31-01-2028|0|",
            "Bent Berg|Årstegn|25-års tegn|01-03-2028|30|",
            "Carl Clausen|Sikkerhedsgodkendelse|FTR|31-03-2028|60|",
            "Bent Berg|Ugyldig udløbsdato|GF: \"2028-01\"|||",
            "Bent Berg|Ugyldig udløbsdato|SKY: \"13.2024\"|||",
        };
        QCOMPARE(lines, expected);
    }

    void filtersNarrowTheList_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<std::optional<DeadlineKind>>("kind");
        QTest::addColumn<bool>("overdueOnly");
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("lines");
        // An empty optional means no filter on kind.
        const std::optional<DeadlineKind> all;
        // The 6 lines here and the 5 of 2DEL add up to the 11 of the full list.
        QTest::newRow("unit with %") << "1%" << all << false << 60 << 12 << 6;
        QTest::newRow("one unit") << "2DEL" << all << false << 60 << 12 << 5;
        QTest::newRow("no such unit") << "9%" << all << false << 60 << 12 << 0;
        QTest::newRow("badges") << "%DEL" << std::optional(DeadlineKind::Badge) << false << 60 << 12
                                << 2;
        QTest::newRow("unreadable expiries")
            << "%DEL" << std::optional(DeadlineKind::InvalidExpiry) << false << 60 << 12 << 2;
        QTest::newRow("overdue only") << "%DEL" << all << true << 60 << 12 << 4;
        QTest::newRow("weapon checks overdue")
            << "%DEL" << std::optional(DeadlineKind::WeaponCheck) << true << 60 << 12 << 2;
        QTest::newRow("today only") << "%DEL" << all << false << 0 << 12 << 9;
        // At 24 months the check of 30-01-2027 is next due on 30-01-2029, far outside the period.
        // Only the member with no check registered is left.
        QTest::newRow("checks every second year")
            << "%DEL" << std::optional(DeadlineKind::WeaponCheck) << false << 60 << 24 << 1;
    }

    void filtersNarrowTheList()
    {
        QFETCH(QString, unit);
        QFETCH(std::optional<DeadlineKind>, kind);
        QFETCH(bool, overdueOnly);
        QFETCH(int, period);
        QFETCH(int, interval);
        QFETCH(int, lines);
        DeadlineCriteria criteria = company();
        criteria.unitPattern = unit;
        criteria.kind = kind;
        criteria.overdueOnly = overdueOnly;
        criteria.periodDays = period;
        criteria.intervalMonths = interval;
        QCOMPARE(int(read(criteria).size()), lines);
    }

    // The rows come in pairs: a period that just reaches the day, and one a day shorter that must
    // list nothing, written as an empty line.
    void leapYearsCountTheirDay_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<DeadlineKind>("kind");
        QTest::addColumn<int>("period");
        QTest::addColumn<QString>("line");
        // 29 February 2008 + 10 years is 28 February; 02.2028 runs out on 29 February.
        QTest::newRow("badge on 28 February") << QDate(2018, 2, 27) << DeadlineKind::Badge << 1
                                              << "Erik Eg|Årstegn|10-års tegn|28-02-2018|1|";
        QTest::newRow("badge a day later") << QDate(2018, 2, 27) << DeadlineKind::Badge << 0 << "";
        QTest::newRow("expiry on 29 February")
            << QDate(2028, 2, 1) << DeadlineKind::Course << 28
            << "Erik Eg|Uddannelse og beføjelse|GRU|29-02-2028|28|";
        QTest::newRow("expiry a day later")
            << QDate(2028, 2, 1) << DeadlineKind::Course << 27 << "";
    }

    void leapYearsCountTheirDay()
    {
        QFETCH(QDate, today);
        QFETCH(DeadlineKind, kind);
        QFETCH(int, period);
        QFETCH(QString, line);
        DeadlineCriteria criteria;
        criteria.today = today;
        criteria.periodDays = period;
        criteria.unitPattern = QStringLiteral("SKUD");
        criteria.kind = kind;
        QStringList lines;
        for (const Deadline& deadline : read(criteria))
            lines.append(described(deadline));
        // An empty text has to become an empty list, since a list holding one empty string would
        // not equal it.
        QCOMPARE(lines, line.isEmpty() ? QStringList() : QStringList{line});
    }

    // Compares with the running day instead of the fixed Today, as the database takes its day from
    // the clock.
    void todayIsTheDatabasesDay()
    {
        QCOMPARE(DeadlineQuery::databaseToday(m_module->transaction()), QDate::currentDate());
    }

    void noticeCountsOverdueAndComing_data()
    {
        QTest::addColumn<std::optional<DeadlineKind>>("kind");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("text");
        const std::optional<DeadlineKind> all;
        QTest::newRow("both") << all << "%DEL"
                              << "4 frister overskredet, 5 inden for 60 dage";
        QTest::newRow("one overdue") << std::optional(DeadlineKind::Classification) << "2DEL"
                                     << "1 frist overskredet";
        QTest::newRow("only coming") << std::optional(DeadlineKind::Badge) << "2DEL"
                                     << "1 frist inden for 60 dage";
        QTest::newRow("unreadable expiries are no deadlines")
            << std::optional(DeadlineKind::InvalidExpiry) << "2DEL"
            << "";
        QTest::newRow("nothing") << all << "9%"
                                 << "";
    }

    void noticeCountsOverdueAndComing()
    {
        QFETCH(std::optional<DeadlineKind>, kind);
        QFETCH(QString, unit);
        QFETCH(QString, text);
        DeadlineCriteria criteria = company();
        criteria.kind = kind;
        criteria.unitPattern = unit;
        QCOMPARE(DeadlineNotice::text(read(criteria), criteria.periodDays), text);
    }
};

MANDROL_TEST(DeadlineQueryTest)
#include "DeadlineQueryTest.moc"
