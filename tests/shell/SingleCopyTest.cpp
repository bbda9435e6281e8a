/*
 * Checks with real processes that a second start gives way to the first. SingleCopyTest starts
 * this same program again as SingleCopyChild, which tries to claim the lock and reports the
 * outcome on its output, where waitForLine() picks it up. Parent and children share one temporary
 * folder and so the same place for the lock. A first copy must have reported before a second is
 * started, or either could win.
 */
#include "common/ScriptedResponder.h"
#include "common/TestRunner.h"

#include "shell/SingleCopy.h"
#include "shell/TfmMAINMENU.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <unistd.h>

using namespace mandrol;

namespace
{

// Set by startCopy() in the child's environment; without it SingleCopyChild skips itself in an
// ordinary run.
const char* const RoleVariable = "MANDROL_SINGLE_COPY_CHILD";

void report(const QByteArray& line)
{
    // The prefix tells these lines from the test framework's own output. The flush is needed
    // because output to a pipe is buffered and the child then waits or is killed.
    std::fprintf(stdout, "SINGLECOPY %s\n", line.constData());
    std::fflush(stdout);
}

} // namespace

// Run by SingleCopyTest as a separate process of this test program: one start of the program
// as far as the single-copy check goes. It reports on its output what happened.
class SingleCopyChild : public QObject
{
    Q_OBJECT

private slots:
    void run()
    {
        if (qEnvironmentVariableIsEmpty(RoleVariable))
            QSKIP("started by SingleCopyTest only");
        test::ScriptedResponder responder;
        SingleCopy copy;
        if (!copy.claim()) {
            report("second " + responder.last().text.toUtf8());
            return;
        }
        // Connected before "first" is reported, so a second copy started on that report cannot
        // send its request too early. The wait below runs the event loop that delivers it.
        connect(&copy, &SingleCopy::activationRequested, [] { report("activated"); });
        report("first");
        // Runs until SingleCopyTest ends it.
        QTest::qWait(60000);
    }
};

class SingleCopyTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tempDir;
    QByteArray m_previousTmp;
    QByteArray m_previousRuntime;
    QByteArray m_previousDisplay;

    void startCopy(QProcess& process, const QString& display = ":5")
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(RoleVariable, "1");
        environment.insert("TMPDIR", m_tempDir.path());
        environment.insert("XDG_RUNTIME_DIR", m_tempDir.path());
        // The display is a name for the lock here; the offscreen platform opens no real one, so
        // ":5" need not exist.
        environment.insert("DISPLAY", display);
        environment.remove("WAYLAND_DISPLAY");
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(environment);
        process.start(QCoreApplication::applicationFilePath(), {"SingleCopyChild"});
        QVERIFY(process.waitForStarted());
    }

    static bool waitForLine(QProcess& process, const QByteArray& line, QByteArray& output)
    {
        // The output is kept by the caller and grows from call to call, so a later wait can use
        // the same buffer. The text is checked before the process state, so a child that reported
        // and then ended still counts.
        QDeadlineTimer deadline(30000);
        while (!output.contains("SINGLECOPY " + line)) {
            if (deadline.hasExpired() || process.state() == QProcess::NotRunning)
                return false;
            process.waitForReadyRead(200);
            output += process.readAllStandardOutput();
        }
        return true;
    }

private slots:
    void initTestCase()
    {
        m_previousTmp = qgetenv("TMPDIR");
        m_previousRuntime = qgetenv("XDG_RUNTIME_DIR");
        m_previousDisplay = qgetenv("DISPLAY");
        // The test process needs the same folder and display as its children, because it asks for
        // lockFilePath() and claims a lock itself.
        qputenv("TMPDIR", m_tempDir.path().toUtf8());
        qputenv("XDG_RUNTIME_DIR", m_tempDir.path().toUtf8());
        qputenv("DISPLAY", ":5");
    }

    void cleanupTestCase()
    {
        qputenv("TMPDIR", m_previousTmp);
        qputenv("XDG_RUNTIME_DIR", m_previousRuntime);
        qputenv("DISPLAY", m_previousDisplay);
    }

    void oneCopyPerUserAndDisplay_data()
    {
        QTest::addColumn<QString>("firstDisplay");
        QTest::addColumn<QString>("secondDisplay");
        QTest::addColumn<bool>("refused");
        QTest::newRow("same display") << ":5"
                                      << ":5" << true;
        // ":5.0" names a screen of display ":5", so it must count as the same display.
        QTest::newRow("same display, screen named") << ":5"
                                                    << ":5.0" << true;
        QTest::newRow("another display") << ":5"
                                         << ":6" << false;
        QTest::newRow("a remote display") << ":5"
                                          << "localhost:10.0" << false;
    }

    void oneCopyPerUserAndDisplay()
    {
        QFETCH(QString, firstDisplay);
        QFETCH(QString, secondDisplay);
        QFETCH(bool, refused);
        QProcess first;
        startCopy(first, firstDisplay);
        QByteArray firstOutput;
        QVERIFY(waitForLine(first, "first", firstOutput));

        QProcess second;
        startCopy(second, secondDisplay);
        QByteArray secondOutput;
        QVERIFY(waitForLine(second, refused ? "second" : "first", secondOutput));

        // A copy that got the lock would otherwise wait out its minute.
        for (QProcess* copy : {&first, &second}) {
            copy->kill();
            copy->waitForFinished();
        }
        // Another user's copy has a lock of its own.
        QVERIFY(SingleCopy::lockFilePath().contains(QString("-%1-").arg(::getuid())));
        QVERIFY(SingleCopy::lockFilePath().startsWith(m_tempDir.path()));
    }

    void secondStartLeavesTheFirstRunningInFront()
    {
        QProcess first;
        startCopy(first);
        QByteArray firstOutput;
        QVERIFY(waitForLine(first, "first", firstOutput));

        QProcess second;
        startCopy(second);
        // The second copy must end by itself and with code 0: being refused is no error.
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(second.readAllStandardOutput().contains(
            "SINGLECOPY second MandROL er allerede startet. \n"));
        QVERIFY(waitForLine(first, "activated", firstOutput));
        QCOMPARE(first.state(), QProcess::Running);

        // A copy that crashes leaves its lock behind; the next start takes it over.
        first.kill();
        // kill() gives the process no chance to clean up, which is what leaves the lock file
        // behind for the third copy.
        QVERIFY(first.waitForFinished());
        QVERIFY(QFile::exists(SingleCopy::lockFilePath()));
        QProcess third;
        startCopy(third);
        QByteArray thirdOutput;
        QVERIFY(waitForLine(third, "first", thirdOutput));
        third.kill();
        third.waitForFinished();
    }

    void runningWindowIsRestoredAndRaised()
    {
        test::ScriptedResponder responder;
        SingleCopy first;
        QVERIFY(first.claim());
        TfmMAINMENU window;
        connect(&first, &SingleCopy::activationRequested, &window, &TfmMAINMENU::bringToFront);
        window.showMinimized();
        QVERIFY(window.isMinimized());

        SingleCopy second;
        // The lock also holds between two objects in one process, so the window can be watched
        // here directly.
        QVERIFY(!second.claim());
        QCOMPARE(responder.shown().size(), 1);
        QCOMPARE(responder.last().title, QStringLiteral("MandROL"));
        QCOMPARE(responder.last().text,
                 QStringLiteral("MandROL er allerede startet. \n\nDer "
                                "skiftes nu til tidligere startet version."));
        QCOMPARE(responder.last().icon, QMessageBox::Warning);
        // The request arrives through the event loop, so the window is restored a little later and
        // has to be waited for.
        QTRY_VERIFY(!window.isMinimized());
    }
};

// The child is registered under its class name, which startCopy() passes as the argument that
// selects it.
MANDROL_TEST(SingleCopyChild)
MANDROL_TEST(SingleCopyTest)
#include "SingleCopyTest.moc"
