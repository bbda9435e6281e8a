#include "SmallCompany.h"
#include "WorkstationProcess.h"
#include "common/TestDataModule.h"
#include "common/TestRunner.h"
#include "common/TestServer.h"

#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <memory>

using namespace mandrol;
using test::WorkstationProcess;

// Two copies of the program as separate processes on one database through the server, each
// with its own connection and long transaction, working the record card and a code table.
class TwoWorkstationWindowsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDataModule> m_data;
    std::unique_ptr<test::SmallCompany> m_company;

    // Logged in with the record card and the Afdelinger window open; nullptr when refused.
    std::unique_ptr<WorkstationProcess> startWorkstation()
    {
        auto workstation = std::make_unique<WorkstationProcess>(m_data->iniPath());
        for (const QString& command :
             {"login SYSADM " + test::TestDataModule::firstAdminPassword(),
              QStringLiteral("open-card"), QStringLiteral("open-codes TfmAFDELINGER")}) {
            const QStringList answer = workstation->send(command);
            if (answer != ok()) {
                qWarning("%s: %s", qPrintable(command), qPrintable(answer.join(u'\n')));
                return nullptr;
            }
        }
        return workstation;
    }

    // What a third workstation reads: committed rows only.
    QString committedMember(const QString& column, int personId) const
    {
        return m_data->database()
            .committedScalar("SELECT " + column + " FROM STAMKORT WHERE PERSONID = ?", {personId})
            .toString();
    }

    QString committedDepartments() const
    {
        return m_data->database()
            .committedScalar("SELECT LIST(TRIM(AFDELINGSKODE), ',') FROM "
                             "(SELECT AFDELINGSKODE FROM AFDELING ORDER BY AFDELINGSKODE)")
            .toString();
    }

    QString committedDepartment(const QString& code) const
    {
        return m_data->database()
            .committedScalar("SELECT BESKRIVELSE FROM AFDELING WHERE AFDELINGSKODE = ?", {code})
            .toString();
    }

    static QStringList ok() { return {QStringLiteral("ok")}; }

    // A figure of the database as a new connection sees it.
    qint64 monitored(const QString& column) const
    {
        return m_data->database()
            .committedScalar("SELECT " + column + " FROM MON$DATABASE")
            .toLongLong();
    }

    // What the server's service manager reports for an action on the test database.
    QString runService(const QStringList& action) const
    {
        const test::TestServer& server = test::TestServer::shared();
        QProcess tool;
        tool.setProcessChannelMode(QProcess::MergedChannels);
        // The database keeps its own users: the service asks them, not the server's.
        const QString database = m_data->database().path();
        tool.start("fbsvcmgr", QStringList{server.serviceManager(), "-user", "SYSDBA", "-password",
                                           server.ownerPassword(), "expected_db", database,
                                           action.first(), "dbname", database} +
                                   action.mid(1));
        const bool finished = tool.waitForFinished(60000);
        const QString report = QString::fromLocal8Bit(tool.readAll());
        if (!finished || tool.exitCode() != 0)
            qWarning("fbsvcmgr %s: %s", qPrintable(action.first()), qPrintable(report));
        return report;
    }

    // The old record versions of a table that the database still keeps.
    int oldVersionsOf(const QString& table) const
    {
        const QString report =
            runService({"action_db_stats", "sts_record_versions", "sts_table", table});
        const QRegularExpression versions(table + R"( \(\d+\)[\s\S]*?total versions: (\d+))");
        const QRegularExpressionMatch match = versions.match(report);
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    }

    // The answer to a save that met the other's change: one message, then "ok".
    static QString messageOf(const QStringList& answer)
    {
        return answer.size() == 2 && answer.last() == QStringLiteral("ok") ? answer.first()
                                                                           : answer.join(u'\n');
    }

    // Two workstations; A adds the code rows and commits them, then B opens the code table.
    void codesCommittedByABeforeBReads(std::unique_ptr<WorkstationProcess>& a,
                                       std::unique_ptr<WorkstationProcess>& b,
                                       const QStringList& addCommands)
    {
        a = startWorkstation();
        b = startWorkstation();
        QVERIFY(a && b);
        for (const QString& command : addCommands)
            QCOMPARE(a->send(command), ok());
        QCOMPARE(a->send("save"), ok()); // the card's save commits
        QCOMPARE(b->send("open-codes TfmAFDELINGER"), ok());
    }

    static void theOthersChange_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("mineStays");
        QTest::newRow("save mine over theirs") << "save" << true;
        QTest::newRow("keep theirs") << "discard" << false;
    }

private slots:
    void init()
    {
        if (!test::TestDatabase::serverMode())
            QSKIP("two programs share a database only through a server: this runs in the "
                  "server entry (MANDROL_TEST_SERVER=1)");
        m_data = std::make_unique<test::TestDataModule>();
        m_company = std::make_unique<test::SmallCompany>(m_data->transaction());
        m_data->module().commitRetaining();
    }

    void cleanup()
    {
        m_company.reset();
        m_data.reset();
    }

    void eachSeesTheOthersSavedRowsAfterReopening()
    {
        auto a = startWorkstation();
        auto b = startWorkstation();
        QVERIFY(a && b);

        QCOMPARE(a->send("add-code AFDELINGSKODE=ART BESKRIVELSE=Artilleri"), ok());
        QCOMPARE(a->send(QString("goto-member %1").arg(m_company->anders())), ok());
        QCOMPARE(a->send("edit-member FORNAVNE Anders Jens"), ok());
        QCOMPARE(a->send("save"), ok());
        QCOMPARE(b->send("add-code AFDELINGSKODE=ING BESKRIVELSE=Ingeniør"), ok());
        QCOMPARE(b->send(QString("goto-member %1").arg(m_company->dorte())), ok());
        QCOMPARE(b->send("edit-member ADRESSE Havnegade 2"), ok());
        QCOMPARE(b->send("save"), ok());

        // Both still open, and the record card's save made everything permanent.
        QCOMPARE(committedMember("FORNAVNE", m_company->anders()), QString("Anders Jens"));
        QCOMPARE(committedMember("ADRESSE", m_company->dorte()), QString("Havnegade 2"));
        QCOMPARE(committedDepartments(), QString("ART,ING"));

        for (WorkstationProcess* workstation : {a.get(), b.get()}) {
            QCOMPARE(workstation->send("open-card"), ok());
            QCOMPARE(workstation->send(QString("goto-member %1").arg(m_company->anders())), ok());
            QCOMPARE(workstation->ask("member? FORNAVNE"), QString("Anders Jens"));
            QCOMPARE(workstation->send(QString("goto-member %1").arg(m_company->dorte())), ok());
            QCOMPARE(workstation->ask("member? ADRESSE"), QString("Havnegade 2"));
            QCOMPARE(workstation->send("open-codes TfmAFDELINGER"), ok());
            QCOMPARE(workstation->ask("codes? AFDELINGSKODE"), QString("ART,ING"));
        }
    }

    // The first stores its change by moving on (no commit); the second's save of the same
    // member waits for the row, is refused in Danish, keeps its change and stores it once the
    // first has committed. Neither change is lost.
    void theSecondSaveOfOneMemberWaitsAndKeepsItsChange()
    {
        auto a = startWorkstation();
        auto b = startWorkstation();
        QVERIFY(a && b);
        const int anders = m_company->anders();

        QCOMPARE(a->send(QString("goto-member %1").arg(anders)), ok());
        QCOMPARE(a->send("edit-member FORNAVNE Asger"), ok());
        QCOMPARE(a->send(QString("goto-member %1").arg(m_company->bo())), ok());
        QCOMPARE(committedMember("FORNAVNE", anders), QString("Anders"));

        QCOMPARE(b->send(QString("goto-member %1").arg(anders)), ok());
        QCOMPARE(b->send("edit-member ADRESSE Skovvej 9"), ok());
        QElapsedTimer waited;
        waited.start();
        const QStringList refused = b->send("save");
        QVERIFY2(waited.elapsed() >= 5000, "the second save did not wait for the row");
        QCOMPARE(refused.size(), 2);
        QVERIFY2(refused.first().contains("En anden arbejdsplads retter samme post"),
                 qPrintable(refused.first()));
        QCOMPARE(b->ask("state?"), QString("edit"));
        QCOMPARE(b->ask("member? ADRESSE"), QString("Skovvej 9"));
        QCOMPARE(committedMember("ADRESSE", anders), QString("Andersvej 1"));

        QCOMPARE(a->send("edit-member TELEFON 55 11 22 33"), ok());
        QCOMPARE(a->send("save"), ok());
        QCOMPARE(committedMember("FORNAVNE", anders), QString("Asger"));
        QCOMPARE(b->send("save"), ok());
        QCOMPARE(b->ask("state?"), QString("browse"));

        QCOMPARE(committedMember("FORNAVNE", anders), QString("Asger"));
        QCOMPARE(committedMember("ADRESSE", anders), QString("Skovvej 9"));
        QCOMPARE(committedMember("TELEFON", m_company->bo()), QString("55 11 22 33"));
    }

    void aSaveOverTheOthersChangeOfAMemberAsks_data() { theOthersChange_data(); }

    // B's card was opened before A saved: B is told who changed what, and chooses.
    void aSaveOverTheOthersChangeOfAMemberAsks()
    {
        QFETCH(QString, answer);
        QFETCH(bool, mineStays);
        auto a = startWorkstation();
        auto b = startWorkstation();
        QVERIFY(a && b);
        const QString bo = QString::number(m_company->bo());
        QCOMPARE(b->send("goto-member " + bo), ok());
        QCOMPARE(a->send("goto-member " + bo), ok());
        QCOMPARE(a->send("edit-member STILLING Kok A"), ok());
        QCOMPARE(a->send("save"), ok());

        QCOMPARE(b->send("edit-member STILLING Kok B"), ok());
        QCOMPARE(b->send("answer " + answer), ok());
        const QString message = messageOf(b->send("save"));
        // Named as the card names the field, not by its column.
        for (const char* part : {"har ændret posten", "Stilling: ", "\"Kok A\"", "\"Kok B\""})
            QVERIFY2(message.contains(QString::fromUtf8(part)), qPrintable(message));
        QVERIFY2(!message.contains("STILLING"), qPrintable(message));

        const QString stored = mineStays ? "Kok B" : "Kok A";
        QCOMPARE(committedMember("STILLING", m_company->bo()), stored);
        QCOMPARE(b->ask("member? STILLING"), stored);
        QCOMPARE(b->ask("state?"), QString("browse"));
    }

    // The card moves to a neighbouring member and says why; nothing is written.
    void aMemberDeletedElsewhereIsSaidAndLeft()
    {
        auto a = startWorkstation();
        auto b = startWorkstation();
        QVERIFY(a && b);
        const int dorte = m_company->dorte();
        QCOMPARE(b->send(QString("goto-member %1").arg(dorte)), ok());
        QCOMPARE(a->send(QString("goto-member %1").arg(dorte)), ok());
        QCOMPARE(a->send("delete-member").last(), QString("ok"));

        // Committed at once: A stays open, and B neither waits for the row nor finds it.
        QCOMPARE(b->send("edit-member ADRESSE Havnegade 9"), ok());
        QElapsedTimer waited;
        waited.start();
        const QString message = messageOf(b->send("save"));
        QVERIFY2(waited.elapsed() < 5000, "the save waited for the deleting workstation");
        QVERIFY2(message.contains("slettet på en anden arbejdsplads"), qPrintable(message));
        QVERIFY(b->ask("member? PERSONID").toInt() != dorte);
        QVERIFY(!b->ask("member? PERSONID").isEmpty());
        QVERIFY2(!b->ask("caption?").contains("[  ]"), qPrintable(b->ask("caption?")));
        QCOMPARE(b->ask("state?"), QString("browse"));
        QCOMPARE(m_data->database()
                     .committedScalar("SELECT COUNT(*) FROM STAMKORT WHERE PERSONID = ?", {dorte})
                     .toInt(),
                 0);
    }

    void aSaveOverTheOthersChangeOfACodeAsks_data() { theOthersChange_data(); }

    // A code row B read before A changed and committed it.
    void aSaveOverTheOthersChangeOfACodeAsks()
    {
        QFETCH(QString, answer);
        QFETCH(bool, mineStays);
        std::unique_ptr<WorkstationProcess> a, b;
        codesCommittedByABeforeBReads(a, b, {"add-code AFDELINGSKODE=ART BESKRIVELSE=Artilleri"});
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(a->send("edit-code AFDELINGSKODE=ART BESKRIVELSE=ArtilleriA"), ok());
        QCOMPARE(a->send("quit"), ok()); // the normal end commits

        QCOMPARE(b->send("answer " + answer), ok());
        const QString message =
            messageOf(b->send("edit-code AFDELINGSKODE=ART BESKRIVELSE=ArtilleriB"));
        QCOMPARE(b->send("save"), ok());
        for (const char* part : {"\"ArtilleriA\"", "\"ArtilleriB\""})
            QVERIFY2(message.contains(QString::fromUtf8(part)), qPrintable(message));
        const QString stored = mineStays ? "ArtilleriB" : "ArtilleriA";
        QCOMPARE(committedDepartment("ART"), stored);
        QCOMPARE(b->ask("codes? BESKRIVELSE"), stored);
    }

    // B changes, or deletes, a code row A deleted and committed after B had read it. A change
    // is refused with a word; a delete has nothing left to do. Either way the row leaves B's
    // list and nothing brings it back.
    void aCodeDeletedElsewhereLeavesTheList_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("told");
        QTest::newRow("change") << "edit-code AFDELINGSKODE=ART BESKRIVELSE=ArtilleriB"
                                << "slettet på en anden arbejdsplads";
        QTest::newRow("delete") << "delete-code AFDELINGSKODE=ART"
                                << "Skal afdelingen slettes?";
    }

    void aCodeDeletedElsewhereLeavesTheList()
    {
        QFETCH(QString, command);
        QFETCH(QString, told);
        std::unique_ptr<WorkstationProcess> a, b;
        codesCommittedByABeforeBReads(a, b,
                                      {"add-code AFDELINGSKODE=ART BESKRIVELSE=Artilleri",
                                       "add-code AFDELINGSKODE=ING BESKRIVELSE=Ingeniør"});
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(b->ask("codes? AFDELINGSKODE"), QString("ART,ING"));
        QCOMPARE(a->send("answer yes"), ok()); // to "Skal afdelingen slettes?"
        QCOMPARE(a->send("delete-code AFDELINGSKODE=ART").last(), QString("ok"));
        QCOMPARE(a->send("quit"), ok()); // the normal end commits

        QCOMPARE(b->send("answer yes"), ok());
        const QStringList answer = b->send(command);
        QCOMPARE(answer.size(), 2); // one message, then "ok"
        QVERIFY2(answer.first().contains(told), qPrintable(answer.first()));
        QCOMPARE(b->ask("codes? AFDELINGSKODE"), QString("ING"));
        QCOMPARE(b->send("save"), ok());
        QCOMPARE(b->send("quit"), ok());
        QCOMPARE(committedDepartments(), QString("ING"));
    }

    // Two workstations left open after their first work hold back none of the database's
    // clean-up: once a third connection has committed, the oldest snapshot is past theirs, and a
    // sweep leaves no old version of the rows changed meanwhile.
    void openWorkstationsHoldBackNoCleanUp()
    {
        auto a = startWorkstation();
        auto b = startWorkstation();
        QVERIFY(a && b);
        QCOMPARE(a->send(QString("goto-member %1").arg(m_company->anders())), ok());
        QCOMPARE(a->send("edit-member FORNAVNE Asger"), ok());
        QCOMPARE(a->send("save"), ok());
        QCOMPARE(b->send("add-code AFDELINGSKODE=ART BESKRIVELSE=Artilleri"), ok());
        const qint64 afterTheirWork = monitored("MON$NEXT_TRANSACTION");

        fb::Transaction& third = m_data->transaction();
        for (int change = 0; change < 20; ++change) {
            fb::Statement(third, "UPDATE STAMKORT SET TELEFON = ? WHERE PERSONID = ?")
                .execute({QString::number(change), m_company->bo()});
            third.commitRetaining();
        }
        const QDeadlineTimer deadline(10000);
        while (monitored("MON$OLDEST_SNAPSHOT") <= afterTheirWork && !deadline.hasExpired())
            QTest::qWait(200);
        QVERIFY2(monitored("MON$OLDEST_SNAPSHOT") > afterTheirWork,
                 qPrintable(QString("oldest snapshot %1, workstations at %2")
                                .arg(monitored("MON$OLDEST_SNAPSHOT"))
                                .arg(afterTheirWork)));
        runService({"action_repair", "rpr_sweep_db"});
        QCOMPARE(oldVersionsOf("STAMKORT"), 0);
        QCOMPARE(a->ask("member? FORNAVNE"), QString("Asger"));
    }

    // A's new code row comes into B's open card when B comes back to it: no reopening.
    void aCodeRowSavedElsewhereAppearsInTheOpenCard()
    {
        auto a = startWorkstation();
        auto b = startWorkstation();
        QVERIFY(a && b);
        QVERIFY(!b->ask("choices? dblcbMILITARAFD").contains("ART"));
        QCOMPARE(a->send("add-code AFDELINGSKODE=ART BESKRIVELSE=Artilleri"), ok());
        QCOMPARE(a->send("save"), ok());

        QCOMPARE(b->send("activate-card"), ok());
        QVERIFY2(b->ask("choices? dblcbMILITARAFD").split(u',').contains("ART"),
                 qPrintable(b->ask("choices? dblcbMILITARAFD")));
    }
};

MANDROL_TEST(TwoWorkstationWindowsTest)
#include "TwoWorkstationWindowsTest.moc"
