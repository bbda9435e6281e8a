/*
 * Starts the program through Startup, as a launch would, and reads the outcome from the windows it
 * made, the exit code and the messages that ScriptedResponder recorded. The start tests first
 * point an environment variable at a configuration file of their own, then call prepare(). On
 * success prepare() leaves a visible splash and two hidden windows, on failure an exit code and
 * one message. The remaining tests look at TfmSPLASH in its second role as about box, at its
 * version texts and at the Danish button texts.
 */
#include "common/Components.h"
#include "common/ScriptedResponder.h"
#include "common/TestDataModule.h"
#include "common/TestDatabase.h"
#include "common/TestRunner.h"

#include "data/ConfigFile.h"
#include "data/IniFile.h"
#include "shell/BusyAnimation.h"
#include "shell/DanishTranslations.h"
#include "shell/ProgramVersion.h"
#include "shell/Startup.h"
#include "shell/TfmLOGIN.h"
#include "shell/TfmMAINMENU.h"
#include "shell/TfmSPLASH.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace mandrol;

class StartupTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    // The two environment values from before the run. The whole process shares the environment, so
    // cleanupTestCase() writes them back.
    QByteArray m_previousIni;
    QByteArray m_previousTmp;

    // Must come before Startup::prepare(), which finds its configuration through this variable.
    void useConfig(const QString& path) { qputenv(ConfigFile::EnvironmentVariable, path.toUtf8()); }

    // A point of the window's own background, away from its pictures and texts.
    static QPoint background(const QWidget& window)
    {
        // Tries points 4 pixels apart, row by row from the top and from the right edge inwards: a
        // window 300 wide is tried at x = 299, 295 and so on down to 3. childAt() gives null where
        // no child widget lies. If children cover each point tried, the result is the null point
        // (0, 0).
        for (int y = 0; y < window.height(); y += 4)
            for (int x = window.width() - 1; x > 0; x -= 4)
                if (!window.childAt(x, y))
                    return {x, y};
        return {};
    }

private slots:
    void initTestCase()
    {
        m_previousIni = qgetenv(ConfigFile::EnvironmentVariable);
        m_previousTmp = qgetenv("TMPDIR");
        // Qt takes its temporary path from TMPDIR on Unix, so the folders the tests make later lie
        // inside m_folder and disappear with it.
        qputenv("TMPDIR", m_folder.path().toUtf8());
    }

    void cleanupTestCase()
    {
        qputenv(ConfigFile::EnvironmentVariable, m_previousIni);
        qputenv("TMPDIR", m_previousTmp);
    }

    void normalStartFillsTheSplashBarInSixSteps()
    {
        test::TestDatabase database;
        QTemporaryDir configFolder;
        useConfig(test::TestDataModule::writeConfig(configFolder.path(), database.path()));
        test::ScriptedResponder responder;
        Startup startup;
        QVERIFY(startup.prepare());
        TfmSPLASH* splash = startup.splash();
        QVERIFY(splash && splash->isVisible());
        QCOMPARE(splash->windowTitle(), QStringLiteral("Programmet starter. Vent..."));
        QVERIFY(test::component<QProgressBar>(*splash, "ProgressBar1")->isVisible());
        QCOMPARE(test::component<QProgressBar>(*splash, "ProgressBar1")->minimum(), 0);
        QCOMPARE(test::component<QProgressBar>(*splash, "ProgressBar1")->maximum(),
                 Startup::SplashSteps);
        // The maximum is compared with the constant but the value with a plain 6, so a new step
        // that moves the bar fails here until this number is changed too.
        QCOMPARE(test::component<QProgressBar>(*splash, "ProgressBar1")->value(), 6);
        QVERIFY(test::component<BusyAnimation>(*splash, "Animate1")->isPlaying());
        // QTRY_COMPARE runs the event loop while it waits, so the text may still arrive after
        // prepare() has returned.
        QTRY_COMPARE(test::component<QLabel>(*splash, "lblSTART")->text(),
                     QStringLiteral("Databasen er startet!"));

        // While it serves as splash, clicks, Escape and closing do nothing.
        QTest::mouseClick(splash, Qt::LeftButton, {}, background(*splash));
        QTest::keyClick(splash, Qt::Key_Escape);
        splash->close();
        QVERIFY(splash->isVisible());

        // prepare() creates both windows but shows neither; that is left to the steps after the
        // splash.
        QVERIFY(startup.mainWindow() && !startup.mainWindow()->isVisible());
        QVERIFY(startup.loginDialog() && !startup.loginDialog()->isVisible());
        QVERIFY(responder.shown().isEmpty());
        // After this call splash() gives null, so the local pointer from above must not be used
        // any more.
        startup.closeSplash();
        QVERIFY(!startup.splash());
    }

    void noDatabaseNamedEndsBeforeTheLogin()
    {
        QTemporaryDir configFolder;
        const QString path = configFolder.filePath(QStringLiteral("MANDROL.ini"));
        // The file exists and can be read, but its one entry has nothing to do with a database.
        // What stops the start is therefore the lacking name, not a lacking file.
        IniFile ini(path);
        ini.writeInteger(QStringLiteral("Hovedmenu"), QStringLiteral("Top"), 0);
        QVERIFY(ini.save());
        useConfig(path);
        test::ScriptedResponder responder;
        Startup startup;
        QVERIFY(!startup.prepare());
        QCOMPARE(startup.exitCode(), 1);
        QVERIFY(!startup.mainWindow());
        QVERIFY(!startup.loginDialog());
        QCOMPARE(responder.shown().size(), 1);
        QCOMPARE(responder.last().title, QStringLiteral("Alvorlig fejl!"));
    }

    // The database's own message says what is wrong; a login could only blame the password.
    void unreachableDatabaseEndsAfterItsMessage()
    {
        QTemporaryDir configFolder;
        // Nothing in this test creates a file at this path, so the configuration names a database
        // that cannot be opened.
        const QString database = configFolder.filePath("missing.fdb");
        useConfig(test::TestDataModule::writeConfig(configFolder.path(), database));
        test::ScriptedResponder responder;
        Startup startup;
        // The same fault shows at different times: with the embedded engine prepare() itself
        // fails, while against a server it succeeds and the login is refused.
        if (test::TestDatabase::serverMode()) {
            // A server is reached with the user's own name and password, at the login, and the
            // server does not tell a missing database from an unknown user.
            QVERIFY(startup.prepare());
            QVERIFY(responder.shown().isEmpty());
            startup.closeSplash();
            // Queued before showFirstTime(), because that call does not return until the login is
            // over. The timer fires once an event loop runs inside it, and then fills in the
            // dialog.
            QTimer::singleShot(0, startup.loginDialog(), [&] {
                test::enterLogin(*startup.loginDialog(), QStringLiteral("SYSADM"),
                                 test::TestDataModule::firstAdminPassword());
            });
            QVERIFY(!startup.mainWindow()->showFirstTime(*startup.loginDialog()));
            QCOMPARE(responder.last().text,
                     QStringLiteral("Brugernavn eller password ikke korrekt."));
            return;
        }
        QVERIFY(!startup.prepare());
        QCOMPARE(startup.exitCode(), 1);
        QCOMPARE(responder.shown().size(), 1);
        const QString text = responder.last().text;
        // Only the beginning and the path are fixed; the rest of the message may vary. On failure
        // QVERIFY2 prints the whole text.
        QVERIFY2(
            text.startsWith(QStringLiteral("Der kunne ikke oprettes forbindelse til databasen ")) &&
                text.contains(database),
            qPrintable(text));
        QVERIFY(!startup.mainWindow());
        QVERIFY(!startup.loginDialog());
    }

    void aboutBoxIsAFreshModalWindowWithoutBarAndAnimation()
    {
        test::TestDataModule data;
        // The box deletes itself when closed. QPointer turns null at that moment, where a plain
        // pointer would be left dangling.
        QPointer<TfmSPLASH> about = TfmSPLASH::createAboutBox();
        QCOMPARE(about->windowTitle(), QStringLiteral("Om Mandrol"));
        // The flags start with the opposite of what is expected, so the test also fails if the
        // timer's function did not run.
        bool modal = false;
        bool barVisible = true;
        bool animationVisible = true;
        QString status;
        // The box can be examined only while exec() runs, so the values are copied out here and
        // checked afterwards. A QVERIFY inside the function would leave just the function, and
        // exec() would go on waiting for the click.
        QTimer::singleShot(0, about, [&] {
            modal = QApplication::activeModalWidget() == about;
            barVisible = test::component<QProgressBar>(*about, "ProgressBar1")->isVisible();
            animationVisible = test::component<BusyAnimation>(*about, "Animate1")->isVisible();
            status = test::component<QLabel>(*about, "lblSTART")->text();
            // The same click that the splash ignores closes the about box and so ends exec().
            QTest::mouseClick(about, Qt::LeftButton, {}, background(*about));
        });
        about->exec();
        QVERIFY(modal);
        QVERIFY(!barVisible);
        QVERIFY(!animationVisible);
        QCOMPARE(status, QStringLiteral("Databasen er startet!"));
        QVERIFY(!about); // freed when closed
    }

    void versionTextsComeFromTheBuild()
    {
        TfmSPLASH splash;
        splash.show();
        QVERIFY(QRegularExpression(QStringLiteral("^Version \\d+\\.\\d+\\.\\d+\\.\\d+$"))
                    .match(test::component<QLabel>(splash, "Version")->text())
                    .hasMatch());
        // Together with the next check this ties the label to the build: it ends with
        // productVersion(), which itself begins with MANDROL_VERSION.
        QVERIFY(test::component<QLabel>(splash, "Version")
                    ->text()
                    .endsWith(ProgramVersion::productVersion()));
        QVERIFY(ProgramVersion::productVersion().startsWith(QStringLiteral(MANDROL_VERSION)));
        QVERIFY(!test::component<QLabel>(splash, "Copyright")->text().isEmpty());
        QVERIFY(!test::component<QLabel>(splash, "Comments")->text().isEmpty());
    }

    void standardButtonsSpeakDanish()
    {
        QVERIFY(DanishTranslations::install(*QCoreApplication::instance()));
        // "QPlatformTheme" is the translation context from which Qt takes the texts of its
        // standard buttons.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                 QStringLiteral("Annuller"));
    }
};

MANDROL_TEST(StartupTest)
#include "StartupTest.moc"
