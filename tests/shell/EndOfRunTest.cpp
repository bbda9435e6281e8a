#include "common/TestDataModule.h"
#include "common/TestDatabase.h"
#include "common/TestRunner.h"
#include "common/TestServer.h"

#include "data/fb/DbError.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"
#include "ui/EndSignals.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <pthread.h>

using namespace mandrol;

namespace
{

constexpr int kEndWithinMs = 5000;
constexpr int kStartWithinMs = 60000;

// A program of this build, named from the test executable's folder.
QString builtProgram(const QString& relativePath)
{
    return QCoreApplication::applicationDirPath() + "/" + relativePath;
}

// A built program on a fresh database of its own.
class RunningProgram
{
public:
    // With a server, the program reaches its database through it and its standard error is
    // kept for the test to read.
    RunningProgram(const QString& program, const QProcessEnvironment& display,
                   const test::TestServer* server = nullptr)
    {
        if (server)
            m_database.serveThrough(*server); // its users are the server's for this file
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& key : display.keys())
            environment.insert(key, display.value(key));
        environment.insert(
            "MANDROL_INI",
            server ? test::TestDataModule::writeConfig(m_folder.path(),
                                                       server->params(m_database.path()))
                   : test::TestDataModule::writeConfig(m_folder.path(), m_database.path()));
        environment.insert("XDG_RUNTIME_DIR", m_folder.path()); // a single-copy lock of its own
        // The engine's shared files of its own: the test's database copies share one identity.
        environment.insert("FIREBIRD_LOCK", m_folder.path());
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(server ? QProcess::SeparateChannels
                                               : QProcess::ForwardedErrorChannel);
        m_process.start(program, QStringList{});
        m_process.waitForStarted();
    }

    ~RunningProgram()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // True once the program holds the database open.
    bool waitForDatabase()
    {
        const QString database = QFileInfo(m_database.path()).canonicalFilePath();
        const QString descriptors = QString("/proc/%1/fd").arg(m_process.processId());
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < kStartWithinMs && m_process.state() == QProcess::Running) {
            for (const QFileInfo& link :
                 QDir(descriptors).entryInfoList(QDir::Files | QDir::System))
                if (link.symLinkTarget() == database)
                    return true;
            QTest::qWait(50);
        }
        qWarning() << "not holding the database:" << m_process.state() << m_process.exitCode();
        return false;
    }

    bool waitForLine(const QByteArray& line)
    {
        while (m_process.waitForReadyRead(kStartWithinMs))
            if (m_process.readLine().trimmed() == line)
                return true;
        return false;
    }

    void signal(int number) { ::kill(pid_t(m_process.processId()), number); }
    bool endsWithin(int ms) { return m_process.waitForFinished(ms); }
    QProcess& process() { return m_process; }

    QVariant committed(const QString& sql, const QVariantList& params = {}) const
    {
        return m_database.committedScalar(sql, params);
    }

    // Firebird's full validation of the database file has nothing to report.
    bool validates() const
    {
        QProcess gfix;
        gfix.setProcessChannelMode(QProcess::MergedChannels);
        gfix.start("gfix", {"-v", "-full", "-user", "SYSDBA", m_database.path()});
        if (!gfix.waitForFinished(kStartWithinMs))
            return false;
        const QByteArray report = gfix.readAll().trimmed();
        if (!report.isEmpty())
            qWarning() << report;
        return gfix.exitStatus() == QProcess::NormalExit && gfix.exitCode() == 0 &&
               report.isEmpty();
    }

    QString databasePath() const { return m_database.path(); }

    // The administrator made at start-up is committed only by the run's end.
    int committedUsers() const { return committed("SELECT COUNT(*) FROM BRUGERE").toInt(); }

private:
    test::TestDatabase m_database;
    QTemporaryDir m_folder;
    QProcess m_process;
};

// Connections of programs other than this test to the database file at `path`.
int attachedPrograms(const test::TestServer& server, const QString& path)
{
    try {
        auto attachment = fb::Attachment::connect(server.params(path));
        fb::Transaction transaction(*attachment);
        return fb::Statement(transaction, "SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE "
                                          "MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND "
                                          "MON$REMOTE_PROCESS LIKE '%/Mandrol'")
            .executeScalar()
            .toInt();
    } catch (const fb::DbError&) {
        return 0;
    }
}

QProcessEnvironment offscreen()
{
    QProcessEnvironment environment;
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    return environment;
}

// A private X server that the test can take away.
class PrivateDisplay
{
public:
    PrivateDisplay()
    {
        const QString xvfb = QStandardPaths::findExecutable("Xvfb");
        if (xvfb.isEmpty())
            return;
        m_server.start(xvfb, {"-displayfd", "1", "-nolisten", "tcp"});
        if (m_server.waitForReadyRead(20000))
            m_name = ":" + QString::fromLatin1(m_server.readLine().trimmed());
    }

    ~PrivateDisplay() { end(); }

    bool isRunning() const { return !m_name.isEmpty(); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment;
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("DISPLAY", m_name);
        return environment;
    }

    // True once a window of this title is on the screen (or, with `shown` false, is gone).
    bool waitForWindow(const QString& title, bool shown = true) const
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < kStartWithinMs) {
            QProcess windows;
            windows.start("xwininfo", {"-root", "-tree", "-display", m_name});
            windows.waitForFinished();
            if (QString::fromUtf8(windows.readAllStandardOutput()).contains('"' + title + '"') ==
                shown)
                return true;
            QTest::qWait(100);
        }
        return false;
    }

    // A user at the keyboard: xdotool's commands on this display.
    bool xdotool(const QStringList& arguments) const
    {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", m_name);
        tool.setProcessEnvironment(environment);
        tool.start("xdotool", arguments);
        return tool.waitForFinished(kStartWithinMs) && tool.exitCode() == 0;
    }

    // Types the name and password into the login window and presses Enter.
    bool logIn(const QString& user, const QString& password) const
    {
        return waitForWindow("MandROL login") &&
               xdotool({"search", "--sync", "--name", "MandROL login", "windowfocus", "--sync"}) &&
               xdotool({"type", "--delay", "20", user}) && xdotool({"key", "Tab"}) &&
               xdotool({"type", "--delay", "20", password}) && xdotool({"key", "Return"});
    }

    void end()
    {
        m_server.kill();
        m_server.waitForFinished();
    }

private:
    QProcess m_server;
    QString m_name;
};

} // namespace

// The program ended from outside: by the system's signals, by the loss of its display, and
// killed outright.
class EndOfRunTest : public QObject
{
    Q_OBJECT

private slots:
    void aSignalEndsTheRunInOrder_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("signal");
        for (const char* program : {"../Mandrol", "../dbopdat/Dbopdat"}) {
            QTest::addRow("%s SIGTERM", program) << program << SIGTERM;
            QTest::addRow("%s SIGHUP", program) << program << SIGHUP;
            QTest::addRow("%s SIGINT", program) << program << SIGINT;
        }
    }

    void aSignalEndsTheRunInOrder()
    {
        QFETCH(QString, program);
        QFETCH(int, signal);
        if (test::TestDatabase::serverMode())
            QSKIP("the program is seen holding the database file only with the embedded engine; "
                  "through a server the server holds it");
        RunningProgram running(builtProgram(program), offscreen());
        QVERIFY(running.waitForDatabase());
        QTest::qWait(500); // most often into the login dialog's wait for input
        running.signal(signal);
        QVERIFY(running.endsWithin(kEndWithinMs));
        QCOMPARE(running.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(running.process().exitCode(), 0);
        QVERIFY(running.validates());
        // The program's first administrator, made at its start; the update tool makes nothing.
        QCOMPARE(running.committedUsers(), program.endsWith("Mandrol") ? 1 : 0);
    }

    // A logout while the database server is gone: the run's last commit fails, and the program
    // notes that on standard error and ends at once instead of waiting for a click.
    void aSignalWithTheServerGoneEndsWithoutWaiting()
    {
        if (!test::TestDatabase::serverMode())
            QSKIP("a served database only");
        if (QStandardPaths::findExecutable("xdotool").isEmpty())
            QSKIP("no xdotool on this machine");
        // The program reaches a server with the user's own name and password, at the login.
        PrivateDisplay display;
        QVERIFY(display.isRunning());
        test::TestServer server;
        RunningProgram program(builtProgram("../Mandrol"), display.environment(), &server);
        const QString path = QFileInfo(program.databasePath()).canonicalFilePath();
        QVERIFY(display.logIn("SYSADM", test::TestDatabase::firstAdminPassword()));
        QTRY_VERIFY_WITH_TIMEOUT(attachedPrograms(server, path) > 0, kStartWithinMs);
        QVERIFY(display.waitForWindow("MandROL login", false));
        QTest::qWait(500); // into the main window's loop
        server.stop();
        program.signal(SIGTERM);
        QVERIFY(program.endsWithin(kEndWithinMs));
        const QString said = QString::fromLocal8Bit(program.process().readAllStandardError());
        QVERIFY2(said.contains("Mandrol: ") && said.contains("ikke kunne gemmes"),
                 qPrintable(said));
    }

    void lossOfTheDisplayEndsTheRun()
    {
        if (QStandardPaths::findExecutable("xwininfo").isEmpty())
            QSKIP("no xwininfo on this machine");
        PrivateDisplay display;
        if (!display.isRunning())
            QSKIP("no Xvfb on this machine");
        RunningProgram program(builtProgram("../Mandrol"), display.environment());
        QVERIFY(display.waitForWindow("MandROL login"));
        display.end();
        QVERIFY(program.endsWithin(kEndWithinMs));
        QVERIFY(program.validates());
        // A served database gets its first administrator's row at the login, not before.
        QCOMPARE(program.committedUsers(), test::TestDatabase::serverMode() ? 0 : 1);
    }

    // A mail program started for an e-mail address (detached, as the toolkit starts it) ends at
    // a logout as usual.
    void aStartedProgramGetsTheSignalsBack()
    {
        QTemporaryDir folder;
        const QString status = folder.filePath("status");
        QProcess reader; // not a shell: it clears its signal mask itself
        reader.setProgram("grep");
        reader.setArguments({"SigBlk", "/proc/self/status"});
        reader.setStandardOutputFile(status);
        EndSignals::block();
        const bool started = reader.startDetached();
        const sigset_t endSignals = EndSignals::signalSet();
        pthread_sigmask(SIG_UNBLOCK, &endSignals, nullptr);
        QVERIFY(started);
        QTRY_VERIFY(QFile(status).size() > 0);
        QFile file(status);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const qulonglong blocked =
            file.readAll().split('\t').last().trimmed().toULongLong(nullptr, 16);
        for (int signal : {SIGTERM, SIGHUP, SIGINT})
            QVERIFY2(!(blocked & (1ULL << (signal - 1))), qPrintable(QString::number(signal)));
    }

    // An interrupted system call leaves EINTR in errno, which the engine once read as its own.
    void aStaleInterruptionDoesNotHoldTheEnd()
    {
        test::TestDatabase database;
        auto attachment = database.connect();
        fb::Transaction transaction(*attachment);
        fb::Statement(transaction, "INSERT INTO BRUGERE (BRUGERNAVN, BRUGERNIVEAU) VALUES "
                                   "('EINTR', 2)")
            .execute();
        errno = EINTR;
        transaction.commit();
        errno = EINTR;
        attachment->detach();
        QCOMPARE(database.committedScalar("SELECT COUNT(*) FROM BRUGERE").toInt(), 1);
    }

    void aKilledWorkstationLeavesExactlyWhatWasCommitted()
    {
        RunningProgram workstation(builtProgram("mandrol-editing-workstation"), offscreen());
        QVERIFY(workstation.waitForLine("ready"));
        workstation.signal(SIGKILL);
        QVERIFY(workstation.endsWithin(kEndWithinMs));
        // A database that keeps its own users stays open in the server a while after a login:
        // the file is validated beside it only where no server serves it.
        QVERIFY(test::TestDatabase::serverMode() || workstation.validates());
        const QString address = "SELECT ADRESSE FROM STAMKORT WHERE FORNAVNE = ?";
        QCOMPARE(workstation.committed(address, {"Anders"}).toString(), QString("Gemt vej 1"));
        QCOMPARE(workstation.committed(address, {"Bo"}).toString(), QString("Bovej 1"));
        QCOMPARE(workstation.committed(address, {"Carl"}).toString(), QString("Carlvej 1"));
        QCOMPARE(workstation.committed("SELECT COUNT(*) FROM STAMKORT").toInt(), 4);
    }
};

MANDROL_TEST(EndOfRunTest)
#include "EndOfRunTest.moc"
