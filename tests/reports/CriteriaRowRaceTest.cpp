#include "common/ConfiguredDatabase.h"
#include "common/TestRunner.h"
#include "recordcard/WorkstationProcess.h"

#include <QTest>

using namespace mandrol;

// The criteria window on a fresh database, with two programs on it through the server.
class CriteriaRowRaceTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        if (!test::TestDatabase::serverMode())
            QSKIP("two programs share a database only through a server: this runs in the "
                  "server entry (MANDROL_TEST_SERVER=1)");
    }

    // One workstation opens a list first and makes the shared criteria row; the other then
    // uses that row, prints at once and without a message, and so does the first again.
    void bothWorkstationsPrintOnAFreshDatabase()
    {
        const test::ConfiguredDatabase fresh;
        test::WorkstationProcess a(fresh.iniPath());
        test::WorkstationProcess b(fresh.iniPath());
        QCOMPARE(a.send(fresh.loginCommand()), QStringList{"ok"});
        QCOMPARE(b.send(fresh.loginCommand()), QStringList{"ok"});

        QCOMPARE(b.send("print TELEFONLISTE"), QStringList{"ok printed 0 rows"});
        QCOMPARE(a.send("print TELEFONLISTE"), QStringList{"ok printed 0 rows"});
        QCOMPARE(b.send("print ALARMERINGSPLAN"), QStringList{"ok printed 0 rows"});
        QCOMPARE(fresh.database().committedScalar("SELECT COUNT(*) FROM KRITERIER").toInt(), 1);
    }
};

MANDROL_TEST(CriteriaRowRaceTest)
#include "CriteriaRowRaceTest.moc"
