/*
 * Runs EnkadreringCalculation on a test database and checks what it writes to STAMKORT.ENHED from
 * the periods in TJENUDN, which progress it reports and what is left when a save is refused. A
 * test slot first creates m_module, because transaction() and the helpers built on it reach the
 * database through that object. Test rows, calculation and read-back share one transaction, so
 * results can be read without a commit.
 */
#include "MemberRows.h"
#include "common/TestDataModule.h"
#include "common/TestRunner.h"

#include "data/fb/DbError.h"
#include "enkadrering/EnkadreringCalculation.h"

#include <QTest>

using namespace mandrol;

namespace
{

// Days count back from today, so a negative number lies in the future. {"111", 400, 101} followed
// by {"123", 100, kNull} ends one unit the day before the next, still open one begins.
struct Period {
    QVariant enkadrering;
    int fromDaysAgo = 0;
    QVariant toDaysAgo; // open when null
};
using Periods = QList<Period>;

// Serves both as the NULL written to a column and as the NULL expected back.
const QVariant kNull;

} // namespace

// Lets a list of periods travel through a QTest data column. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(Periods)

class EnkadreringCalculationTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDataModule> m_module;

    // Valid only once the running slot has set m_module.
    fb::Transaction& transaction() { return m_module->transaction(); }

    // Returns the (done, total) pairs in the order they were reported. An exception from the
    // calculation passes through to the caller, and the pairs gathered so far are lost.
    QList<QPair<int, int>> run()
    {
        QList<QPair<int, int>> reports;
        EnkadreringCalculation(transaction()).run([&](int done, int total) {
            reports.append({done, total});
        });
        return reports;
    }

    // Gives rows of PERSONID and the chosen column. The fixed order lets two results be compared
    // as whole lists. The column goes into the SQL as text, so it must be a column name and never
    // a value.
    QList<QVariantList> members(const QString& columns)
    {
        fb::Statement select(transaction(), QStringLiteral("SELECT PERSONID, %1 FROM STAMKORT "
                                                           "ORDER BY PERSONID")
                                                .arg(columns));
        select.execute();
        QList<QVariantList> rows;
        while (select.next())
            rows.append({select.value(0), select.value(1)});
        return rows;
    }

    // What the member's row gets when it is saved with the first row of the procedure.
    QVariant currentEnkadrering(int personId)
    {
        fb::Statement select(transaction(),
                             QStringLiteral("select * from HentAktuelTjenudn(%1)").arg(personId));
        select.execute();
        // No row and an empty text both become null, the same value the calculation is expected to
        // store in these cases.
        const QString text = select.next() ? select.value("ENKADRERING").toString() : QString();
        return text.isEmpty() ? QVariant() : QVariant(text);
    }

private slots:
    void cleanup() { m_module.reset(); }

    void memberGetsTheEnkadreringOfItsCurrentPeriod_data()
    {
        QTest::addColumn<QVariant>("before");
        QTest::addColumn<Periods>("periods");
        QTest::addColumn<QVariant>("expected");

        // The old "ABC" has to be cleared, not kept, when there is no period to take a unit from.
        QTest::newRow("no service period") << QVariant("ABC") << Periods{} << kNull;
        QTest::newRow("123 over nothing")
            << kNull << Periods{{"123", 100, kNull}} << QVariant("123");
        QTest::newRow("123 over another unit")
            << QVariant("999") << Periods{{"111", 400, 101}, {"123", 100, kNull}}
            << QVariant("123");
        // The ended period with "111" must not be used as a fallback when the current one has no
        // unit.
        QTest::newRow("current period without enkadrering")
            << QVariant("ABC") << Periods{{"111", 400, 101}, {kNull, 100, kNull}} << kNull;
        QTest::newRow("current period with empty enkadrering")
            << QVariant("ABC") << Periods{{"", 100, kNull}} << kNull;
        // -30 puts the start 30 days ahead, so "123" still counts although "555" has the later
        // start.
        QTest::newRow("a later period not begun yet")
            << kNull << Periods{{"123", 100, kNull}, {"555", -30, kNull}} << QVariant("123");
    }

    void memberGetsTheEnkadreringOfItsCurrentPeriod()
    {
        QFETCH(QVariant, before);
        QFETCH(Periods, periods);
        QFETCH(QVariant, expected);
        m_module = std::make_unique<test::TestDataModule>();
        test::MemberRows rows(transaction());
        const int member = rows.addMember(before);
        // A member without periods beside the tested one: its "777" must turn into null, which
        // also shows that one member's unit does not spill over to another.
        const int neighbour = rows.addMember("777");
        for (const Period& period : periods)
            rows.addPeriod(member, period.enkadrering, period.fromDaysAgo, period.toDaysAgo);
        run();
        QCOMPARE(rows.enhed(member), expected);
        QCOMPARE(rows.enhed(neighbour), kNull);
    }

    void sampleCompanyEqualsTheMemberByMemberResult()
    {
        m_module = std::make_unique<test::TestDataModule>(true);
        // A value in every row beforehand makes a member that the calculation skips stand out in
        // the comparison.
        fb::Statement(transaction(), QStringLiteral("UPDATE STAMKORT SET ENHED = 'GAMMEL'"))
            .execute();
        run();
        const QList<QVariantList> rows = members(QStringLiteral("ENHED"));
        QVERIFY(rows.size() >= 30);
        int withUnit = 0;
        for (const QVariantList& row : rows) {
            QCOMPARE(row[1], currentEnkadrering(row[0].toInt()));
            withUnit += row[1].isNull() ? 0 : 1;
        }
        // Without at least one unit the comparison above could pass on nulls alone.
        QVERIFY(withUnit > 0);
    }

    // ENHED alone cannot show whether the second run wrote anything, as its values stay equal. The
    // program user is therefore changed between the runs, and the signature in RETTETAF tells that
    // each row was saved again.
    void secondRunChangesNothingButWritesEveryMember()
    {
        m_module = std::make_unique<test::TestDataModule>(true);
        run();
        const QList<QVariantList> first = members(QStringLiteral("ENHED"));
        m_module->module().setProgramUser(QStringLiteral("ANDEN"));
        run();
        QCOMPARE(members(QStringLiteral("ENHED")), first);
        // On a server the user the server checked signs, whatever the program says.
        const QString signer = test::TestDatabase::serverMode() ? "SYSADM" : "ANDEN";
        for (const QVariantList& row : members(QStringLiteral("RETTETAF")))
            QCOMPARE(row[1].toString(), signer);
    }

    void progressRunsFromNoneToAll_data()
    {
        QTest::addColumn<int>("memberCount");
        QTest::newRow("no members") << 0;
        QTest::newRow("one member") << 1;
        QTest::newRow("more members than steps") << 250;
    }

    void progressRunsFromNoneToAll()
    {
        QFETCH(int, memberCount);
        m_module = std::make_unique<test::TestDataModule>();
        test::MemberRows rows(transaction());
        for (int i = 0; i < memberCount; ++i)
            rows.addMember();
        const QList<QPair<int, int>> reports = run();
        // With no members the first and the last report are both (0, 0), so even an empty run has
        // to report once.
        QCOMPARE(reports.first(), qMakePair(0, memberCount));
        QCOMPARE(reports.last(), qMakePair(memberCount, memberCount));
        // The report at the start plus at most 100 steps: 250 members must not give 250 reports.
        QVERIFY(reports.size() <= 101);
        // Strictly rising, so no count is reported twice; with no members exactly one report
        // remains.
        for (int i = 1; i < reports.size(); ++i)
            QVERIFY(reports[i].first > reports[i - 1].first);
    }

    void failingMemberStopsTheRunAfterTheMembersBeforeIt()
    {
        m_module = std::make_unique<test::TestDataModule>();
        // Has to come before the run. The trigger acts on updates only, so adding the member
        // "Stop" below succeeds and the refusal first comes when the calculation saves it.
        test::MemberRows::refuseSavingMembersNamed(m_module->database(), "Stop");
        test::MemberRows rows(transaction());
        QList<int> keys;
        for (int i = 0; i < 250; ++i) {
            keys.append(rows.addMember(kNull, i == 130 ? "Stop" : "Hansen"));
            rows.addPeriod(keys.last(), "123", 100);
        }
        try {
            run();
            QFAIL("the refused member did not stop the calculation");
        } catch (const fb::DbError& error) {
            QVERIFY2(error.message().contains(test::MemberRows::kRefusalText),
                     qPrintable(error.message()));
        }
        // Members 0 to 129 keep the unit they got before the error. Number 130 was refused and
        // those after it were never reached, so they still have null.
        for (int i = 0; i < keys.size(); ++i)
            QCOMPARE(rows.enhed(keys[i]), i < 130 ? QVariant("123") : kNull);
    }
};

MANDROL_TEST(EnkadreringCalculationTest)
#include "EnkadreringCalculationTest.moc"
