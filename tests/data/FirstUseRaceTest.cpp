#include "common/ConfiguredDatabase.h"
#include "common/TestRunner.h"
#include "recordcard/WorkstationProcess.h"

#include "data/JobLock.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"

#include <QElapsedTimer>
#include <QTest>
#include <algorithm>

using namespace mandrol;

// Rows made on first use and bulk jobs, with two workstations on one served database.
class FirstUseRaceTest : public QObject
{
    Q_OBJECT

private slots:
    // Two programs started at once on an empty user table: one SYSADM, and both log in with it.
    void twoFirstStartsMakeOneAdministrator()
    {
        if (!test::TestDatabase::serverMode())
            QSKIP("two programs share a database only through a server: this runs in the "
                  "server entry (MANDROL_TEST_SERVER=1)");
        const test::ConfiguredDatabase fresh;
        {
            test::WorkstationProcess a(fresh.iniPath());
            test::WorkstationProcess b(fresh.iniPath());
            QCOMPARE(a.send(fresh.loginCommand()), QStringList{"ok"});
            QCOMPARE(b.send(fresh.loginCommand()), QStringList{"ok"});
        }
        const test::TestDatabase& database = fresh.database();
        QCOMPARE(database.committedScalar("SELECT COUNT(*) FROM BRUGERE").toInt(), 1);
        QCOMPARE(database.committedScalar("SELECT BRUGERNAVN FROM BRUGERE").toString(),
                 QString("SYSADM"));
    }

    // A job's lock holds until the holder commits: another workstation waits the wait limit,
    // once, and is refused, then takes it once the holder has committed. Its waiting report can
    // stop the wait.
    void aJobRunsOnOneWorkstationAtATime()
    {
        test::TestDatabase database;
        auto first = database.connect();
        auto second = database.connect();
        fb::Transaction holder(*first);
        fb::Transaction other(*second);
        JobLock::take(holder, JobLock::EnkadreringCalculation);

        QElapsedTimer waited;
        waited.start();
        QList<qint64> reported;
        const auto report = [&reported](std::chrono::milliseconds sofar) {
            reported << sofar.count();
            return true;
        };
        QVERIFY_THROWS_EXCEPTION(JobLock::Busy,
                                 JobLock::take(other, JobLock::EnkadreringCalculation, report));
        QVERIFY(waited.elapsed() >= JobLock::WaitLimit.count());
        QVERIFY2(waited.elapsed() < JobLock::WaitLimit.count() * 3 / 2,
                 qPrintable(QString::number(waited.elapsed())));
        QVERIFY(reported.size() > 5 && std::is_sorted(reported.cbegin(), reported.cend()));
        JobLock::take(other, JobLock::DeMarsImport); // other jobs are not held up

        QVERIFY_THROWS_EXCEPTION(
            JobLock::Cancelled,
            JobLock::take(other, JobLock::EnkadreringCalculation, [](auto) { return false; }));
        holder.commitRetaining();
        JobLock::take(other, JobLock::EnkadreringCalculation);
        QCOMPARE(database.committedScalar("SELECT COUNT(*) FROM JOBLAAS").toInt(), 2);
    }
};

MANDROL_TEST(FirstUseRaceTest)
#include "FirstUseRaceTest.moc"
