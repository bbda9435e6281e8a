#include "common/TestDataModule.h"
#include "common/TestDatabase.h"
#include "common/TestRunner.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

using namespace mandrol;

namespace
{

constexpr int kEndWithinMs = 5000;

QString programPath()
{
    return QCoreApplication::applicationDirPath() + "/../Mandrol";
}

// The built program on a fresh database, waiting at its login dialog.
class RunningProgram
{
public:
    explicit RunningProgram(const QProcessEnvironment& display)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& key : display.keys())
            environment.insert(key, display.value(key));
        environment.insert("MANDROL_INI",
                           test::TestDataModule::writeConfig(m_folder.path(), m_database.path()));
        environment.insert("XDG_RUNTIME_DIR", m_folder.path()); // a single-copy lock of its own
        // The engine's shared files of its own: the test's database copies share one identity.
        environment.insert("FIREBIRD_LOCK", m_folder.path());
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(programPath(), QStringList{});
        m_process.waitForStarted();
    }

    ~RunningProgram()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // True once the program holds the database open (its login dialog comes right after).
    bool waitForDatabase()
    {
        const QString database = QFileInfo(m_database.path()).canonicalFilePath();
        const QString descriptors = QString("/proc/%1/fd").arg(m_process.processId());
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 30000 && m_process.state() == QProcess::Running) {
            for (const QFileInfo& link : QDir(descriptors).entryInfoList(QDir::Files | QDir::System))
                if (link.symLinkTarget() == database)
                    return true;
            QTest::qWait(50);
        }
        qWarning() << "not holding the database:" << m_process.state() << m_process.exitCode()
                   << m_process.errorString();
        return false;
    }

    void signal(int number) { ::kill(pid_t(m_process.processId()), number); }
    bool endsWithin(int ms) {
        if (m_process.waitForFinished(ms)) return true;
        QProcess::execute("gdb", {"-batch", "-p", QString::number(m_process.processId()), "-ex", "thread apply all bt 25"});
        return false;
    }
    QProcess& process() { return m_process; }

    // The administrator made at start-up is committed only by the run's end.
    int committedUsers() const
    {
        return m_database.committedScalar("SELECT COUNT(*) FROM BRUGERE").toInt();
    }

private:
    test::TestDatabase m_database;
    QTemporaryDir m_folder;
    QProcess m_process;
};

QProcessEnvironment offscreen()
{
    QProcessEnvironment environment;
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    return environment;
}

} // namespace

// The program ended from outside: by the system's signals, and by the loss of its display.
class EndOfRunTest : public QObject
{
    Q_OBJECT

private slots:
    void aSignalEndsTheRunInOrder_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
        QTest::newRow("SIGINT") << SIGINT;
    }

    void aSignalEndsTheRunInOrder()
    {
        QFETCH(int, signal);
        RunningProgram program(offscreen());
        QVERIFY(program.waitForDatabase());
        QTest::qWait(500); // into the login dialog's wait for input
        program.signal(signal);
        QVERIFY(program.endsWithin(kEndWithinMs));
        QCOMPARE(program.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.process().exitCode(), 0);
        QCOMPARE(program.committedUsers(), 1);
    }

    void lossOfTheDisplayEndsTheRun()
    {
        const QString xvfb = QStandardPaths::findExecutable("Xvfb");
        if (xvfb.isEmpty())
            QSKIP("no Xvfb on this machine");
        QProcess server;
        server.start(xvfb, {"-displayfd", "1", "-nolisten", "tcp"});
        QVERIFY(server.waitForReadyRead(20000));
        QProcessEnvironment display;
        display.insert("QT_QPA_PLATFORM", "xcb");
        display.insert("DISPLAY", ":" + QString::fromLatin1(server.readLine().trimmed()));
        RunningProgram program(display);
        QVERIFY(program.waitForDatabase());
        QTest::qWait(500);
        server.kill();
        server.waitForFinished();
        QVERIFY(program.endsWithin(kEndWithinMs));
        QCOMPARE(program.committedUsers(), 1);
    }
};

MANDROL_TEST(EndOfRunTest)
#include "EndOfRunTest.moc"
