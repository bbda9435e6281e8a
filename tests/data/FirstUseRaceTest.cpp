#include "common/ConfiguredDatabase.h"
#include "common/TestRunner.h"
#include "recordcard/WorkstationProcess.h"

#include "data/JobLock.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"

#include <QElapsedTimer>
#include <QTest>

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

    // A job's lock holds until the holder commits: another workstation waits out its lock
    // timeout and is refused, then takes it once the holder has committed.
    void aJobRunsOnOneWorkstationAtATime()
    {
        test::TestDatabase database;
        auto first = database.connect();
        auto second = database.connect();
        fb::Transaction holder(*first);
        fb::Transaction other(*second, fb::Transaction::Kind::ReadCommitted, 1);
        JobLock::take(holder, JobLock::EnkadreringCalculation);

        QElapsedTimer waited;
        waited.start();
        QVERIFY_THROWS_EXCEPTION(JobLock::Busy,
                                 JobLock::take(other, JobLock::EnkadreringCalculation));
        QVERIFY(waited.elapsed() >= 900);
        JobLock::take(other, JobLock::DeMarsImport); // other jobs are not held up

        holder.commitRetaining();
        JobLock::take(other, JobLock::EnkadreringCalculation);
        QCOMPARE(database.committedScalar("SELECT COUNT(*) FROM JOBLAAS").toInt(), 2);
    }
};

MANDROL_TEST(FirstUseRaceTest)
#include "FirstUseRaceTest.moc"
