/*
 * Lets two connections work on the same database at once and checks what each sees of the other's
 * changes and how a locked row behaves. Each test runs twice, embedded and against a server,
 * steered by the global column "served". initTestCase finds out once whether a server can be used,
 * init then skips or fails the row or makes a new database, and location() gives the connection
 * that fits. The tests play both workstations in one thread, except where one must commit while
 * the other is blocked.
 */
#include "common/TestDatabase.h"
#include "common/TestRunner.h"
#include "common/TestServer.h"

#include "data/fb/DbError.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"

#include <QElapsedTimer>
#include <QTest>
#include <chrono>
#include <memory>
#include <thread>

using namespace mandrol;
using namespace mandrol::fb;

namespace
{

// One running copy of the program: its own connection and its one long transaction.
struct Workstation {
    // The timeout is how many seconds a statement of this workstation waits for a row locked by
    // another.
    explicit Workstation(const ConnectionParams& params, int lockTimeoutSeconds = 10)
        : attachment(Attachment::connect(params)),
          transaction(*attachment, Transaction::Kind::ReadCommitted, lockTimeoutSeconds)
    {
    }

    int insertMember(const QString& surname)
    {
        return Statement(transaction,
                         "INSERT INTO STAMKORT (EFTERNAVN) VALUES (?) RETURNING PERSONID")
            .executeScalar({surname})
            .toInt();
    }

    int rename(int personId, const QString& surname)
    {
        Statement update(transaction, "UPDATE STAMKORT SET EFTERNAVN = ? WHERE PERSONID = ?");
        update.execute({surname, personId});
        // The count is 0 when no row matched, so callers compare it with 1 to know that the member
        // was really changed.
        return update.affectedRows();
    }

    // Null when this workstation cannot see the member.
    QVariant surnameOf(int personId)
    {
        return Statement(transaction, "SELECT EFTERNAVN FROM STAMKORT WHERE PERSONID = ?")
            .executeScalar({personId});
    }

    // Must stand before the transaction: members are built in this order and destroyed in reverse,
    // so the transaction has a connection from start to end.
    std::unique_ptr<Attachment> attachment;
    Transaction transaction;
};

} // namespace

class TwoWorkstationsTest : public QObject
{
    Q_OBJECT

    QString m_serverUnavailable;
    // Kept apart from m_serverUnavailable because a server that is absent skips the test, while
    // one that fails to start must fail it.
    QString m_serverFailure;
    std::unique_ptr<test::TestDatabase> m_database;

    ConnectionParams location()
    {
        QFETCH_GLOBAL(bool, served);
        if (served)
            return test::TestServer::shared().params(m_database->path());
        return {m_database->path(), "SYSDBA", {}};
    }

private slots:
    void initTestCase_data()
    {
        // Data given to initTestCase is global: Qt repeats every test function for each of these
        // rows.
        QTest::addColumn<bool>("served");
        QTest::newRow("embedded") << false;
        QTest::newRow("server") << true;
    }

    void initTestCase()
    {
        m_serverUnavailable = test::TestServer::unavailableReason();
        if (!m_serverUnavailable.isEmpty())
            return;
        // The error is stored and not passed on, so that the embedded row can still run. init
        // reports it for the served row.
        try {
            test::TestServer::shared();
        } catch (const std::exception& error) {
            m_serverFailure = QString::fromLocal8Bit(error.what());
        }
    }

    void init()
    {
        QFETCH_GLOBAL(bool, served);
        if (!served && test::TestDatabase::serverMode())
            QSKIP("the run without a server covers the embedded engine");
        if (served && !m_serverUnavailable.isEmpty())
            QSKIP(qPrintable("no Firebird server here: " + m_serverUnavailable));
        if (served && !m_serverFailure.isEmpty())
            QFAIL(qPrintable(m_serverFailure));
        // A new database for each run keeps members and locks of one test out of the next. The
        // workstations are local to the tests, so they are gone before cleanup removes it.
        m_database = std::make_unique<test::TestDatabase>();
    }

    void cleanup() { m_database.reset(); }

    void changesAppearAtTheWritersCommit()
    {
        Workstation a(location());
        Workstation b(location());

        const int andersen = a.insertMember("Andersen");
        const int bentsen = b.insertMember("Bentsen");
        QCOMPARE(a.rename(andersen, "Andersen-Østergård"), 1);
        QCOMPARE(b.rename(bentsen, "Bentsen-Ærø"), 1);
        // Both changes are uncommitted, so neither side sees the other's row.
        QVERIFY(b.surnameOf(andersen).isNull());
        QVERIFY(a.surnameOf(bentsen).isNull());

        a.transaction.commitRetaining();
        // b sees the row without ending its own transaction, because it reads committed data
        // afresh at each statement. Its own insert stays hidden from a.
        QCOMPARE(b.surnameOf(andersen).toString(), QString("Andersen-Østergård"));
        QVERIFY(a.surnameOf(bentsen).isNull());

        b.transaction.commitRetaining();
        QCOMPARE(a.surnameOf(bentsen).toString(), QString("Bentsen-Ærø"));
        // Both read on, with no writing transaction left open after their commits.
        QVERIFY(!a.transaction.isActive());
        QVERIFY(!b.transaction.isActive());
    }

    // The second writer of a row waits for the first one's commit. Firebird 3 then refuses that
    // save as an update conflict (it does not restart the statement); saving again succeeds.
    void aLockedRowWaitsForTheOthersCommit()
    {
        Workstation a(location());
        Workstation b(location());
        const int member = a.insertMember("Andersen");
        // b must be able to see the member before the two can compete for it.
        a.transaction.commitRetaining();
        QCOMPARE(b.surnameOf(member).toString(), QString("Andersen"));
        // Left uncommitted on purpose: this is what locks the row.
        QCOMPARE(a.rename(member, "Asmussen"), 1);

        // The commit needs a thread of its own because b.rename below blocks this one. Until the
        // join, a belongs to that thread and must not be used here.
        std::thread commitLater([&a] {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            a.transaction.commitRetaining();
        });
        QElapsedTimer waited;
        waited.start();
        QString refusal;
        // The error is caught and judged after the join. A check that failed earlier would return
        // with the thread still running, and destroying a joinable std::thread ends the whole
        // program.
        try {
            b.rename(member, "Bentsen");
        } catch (const DbError& error) {
            refusal = error.message();
        }
        commitLater.join();
        // The thread's 500 ms begin slightly before the clock does, hence the margin down to 400.
        // The upper limit is half the default timeout of 10 seconds.
        QVERIFY2(waited.elapsed() >= 400, "the second writer did not wait");
        QVERIFY2(waited.elapsed() < 5000, "the second writer waited for the lock timeout");
        QVERIFY2(refusal.contains("update conflicts with concurrent update"), qPrintable(refusal));
        // The refused save left nothing behind, and b's transaction can still be used.
        QCOMPARE(b.surnameOf(member).toString(), QString("Asmussen"));

        QCOMPARE(b.rename(member, "Bentsen"), 1);
        b.transaction.commitRetaining();
        QCOMPARE(a.surnameOf(member).toString(), QString("Bentsen"));
    }

    // A row held longer than the lock timeout gives an error, not a frozen program, and the
    // same save succeeds once the holder has committed.
    void aLockHeldPastTheTimeoutIsReported()
    {
        Workstation a(location());
        // One second instead of ten, so that the error comes soon and well within the 5 seconds
        // allowed below.
        Workstation b(location(), 1);
        const int member = a.insertMember("Andersen");
        a.transaction.commitRetaining();
        QCOMPARE(a.rename(member, "Asmussen"), 1);

        QElapsedTimer waited;
        waited.start();
        // a does not commit during this call, so the wait can end only by the timeout.
        QVERIFY_THROWS_EXCEPTION(DbError, b.rename(member, "Bentsen"));
        QVERIFY(waited.elapsed() < 5000);

        a.transaction.commitRetaining();
        QCOMPARE(b.rename(member, "Bentsen"), 1);
        b.transaction.commitRetaining();
        QCOMPARE(a.surnameOf(member).toString(), QString("Bentsen"));
    }
};

MANDROL_TEST(TwoWorkstationsTest)
#include "TwoWorkstationsTest.moc"
