/*
 * Runs the first-start window against an empty temporary HOME and checks what ends up on disk. Two
 * tests go through Startup::prepare() and answer its modal window from a callback queued
 * beforehand; the others show the window themselves and press its button directly. In both cases a
 * ScriptedResponder created first collects the messages that would be shown, so a test can demand
 * silence or one particular text. The tests share the process environment, which is set before
 * each of them and put back after the last.
 */
#include "common/Components.h"
#include "common/ScriptedResponder.h"
#include "common/TestDatabase.h"
#include "common/TestRunner.h"

#include "data/ConfigFile.h"
#include "data/Dataset.h"
#include "data/FirstInstallation.h"
#include "data/PasswordHash.h"
#include "data/TdmMandrol.h"
#include "data/fb/Statement.h"
#include "shell/Startup.h"
#include "shell/TfmFOERSTESTART.h"
#include "shell/TfmLOGIN.h"
#include "shell/TfmMAINMENU.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace mandrol;

namespace
{

const QString Password = QStringLiteral("Kaffe og 7 boller");

// Fills the first-start window once it is shown, then presses "Fortsæt" or "Annuller".
void whenShown(const std::function<void(TfmFOERSTESTART&)>& fill)
{
    // The zero timer fires only when an event loop runs, which is inside the modal window opened
    // later by prepare(). So this must be called before prepare(), which does not return until the
    // window is answered. The callback is captured by copy because the caller's temporary is gone
    // by then.
    QTimer::singleShot(0, [fill] {
        auto* window = qobject_cast<TfmFOERSTESTART*>(QApplication::activeModalWidget());
        QVERIFY(window);
        fill(*window);
    });
}

void choosePassword(TfmFOERSTESTART& window, const QString& first, const QString& second)
{
    QTest::keyClicks(test::component<QLineEdit>(window, "edSYSADM"), first);
    QTest::keyClicks(test::component<QLineEdit>(window, "edSYSADMIGEN"), second);
}

} // namespace

// The program's first start on a computer without a configuration. The user's folders are a
// temporary HOME (the tests' standard paths lie under it).
class FirstStartTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_home;
    // Values from before the tests, taken in initTestCase() and put back in cleanupTestCase().
    QByteArray m_previousHome;
    QByteArray m_previousIni;

    static bool nothingWritten()
    {
        // Both paths are asked for at each call, because HOME is a different folder in each test.
        return !QFile::exists(ConfigFile::ownPath()) &&
               !QFile::exists(FirstInstallation::ownDatabasePath());
    }

private slots:
    void initTestCase()
    {
        // This path is fixed, so a temporary HOME cannot hide a configuration lying there.
        // Skipping here skips the whole class.
        if (QFile::exists(QString::fromLatin1(ConfigFile::MachinePath)))
            QSKIP("this machine has a configuration of its own");
        m_previousHome = qgetenv("HOME");
        m_previousIni = qgetenv(ConfigFile::EnvironmentVariable);
        // Otherwise a configuration named by the environment could stand in for the missing one.
        qunsetenv(ConfigFile::EnvironmentVariable);
    }

    void init()
    {
        // Runs before each test function and each data row. Replacing the pointer deletes the
        // previous folder with everything the last test wrote, so no configuration carries over.
        m_home = std::make_unique<QTemporaryDir>();
        qputenv("HOME", m_home->path().toUtf8());
        QVERIFY(ConfigFile::noneYet());
    }

    void cleanupTestCase()
    {
        qputenv("HOME", m_previousHome);
        // Empty means there was nothing to restore, and the variable stays unset.
        if (!m_previousIni.isEmpty())
            qputenv(ConfigFile::EnvironmentVariable, m_previousIni);
    }

    // A new database of the user's own, with the sample company; SYSADM logs in with the
    // password chosen in the window, and the next start has its configuration.
    void newDatabaseStartsWithTheChosenPassword()
    {
        test::ScriptedResponder responder;
        whenShown([](TfmFOERSTESTART& window) {
            // The window's initial state: a new database is chosen and the server field is closed.
            QVERIFY(test::component<QRadioButton>(window, "rbNYDATABASE")->isChecked());
            QVERIFY(!test::component<QLineEdit>(window, "edSERVER")->isEnabled());
            test::component<QCheckBox>(window, "cbEKSEMPEL")->setChecked(true);
            choosePassword(window, Password, Password);
            QTest::mouseClick(test::component<QPushButton>(window, "BitBtnFORTSAET"),
                              Qt::LeftButton);
        });
        {
            // The inner scope destroys Startup before the last check, which therefore sees what
            // remains on disk after the run.
            Startup startup;
            QVERIFY(startup.prepare());
            QVERIFY2(responder.shown().isEmpty(), qPrintable(responder.last().text));
            QCOMPARE(ConfigFile::pathInUse(), ConfigFile::ownPath());
            QCOMPARE(ConfigFile().databaseName(), FirstInstallation::ownDatabasePath());
            fb::Statement members(dmMandrol()->IBTransaction1(),
                                  QStringLiteral("SELECT COUNT(*) FROM STAMKORT"));
            // The rows come from the sample company ticked above.
            QVERIFY(members.executeScalar().toInt() > 0);

            startup.closeSplash();
            // Queued before showFirstTime(), whose login dialog is answered once it waits for
            // events. The name is typed in lower case on purpose: it must still match SYSADM.
            QTimer::singleShot(0, startup.loginDialog(), [&] {
                test::enterLogin(*startup.loginDialog(), QStringLiteral("sysadm"), Password);
            });
            QVERIFY(startup.mainWindow()->showFirstTime(*startup.loginDialog()));
        }
        QVERIFY(!ConfigFile::noneYet());
    }

    // Nothing was wrong and nothing was written: the program ends without a word.
    void cancelEndsQuietly()
    {
        test::ScriptedResponder responder;
        whenShown([](TfmFOERSTESTART& window) {
            QTest::mouseClick(test::component<QPushButton>(window, "BitBtnANNULLER"),
                              Qt::LeftButton);
        });
        Startup startup;
        QVERIFY(!startup.prepare());
        // Cancelling makes prepare() return false, yet it is not an error, so the exit code stays
        // 0.
        QCOMPARE(startup.exitCode(), 0);
        QVERIFY2(responder.shown().isEmpty(), qPrintable(responder.last().text));
        QVERIFY(!startup.splash());
        QVERIFY(!startup.mainWindow());
        QVERIFY(nothingWritten());
    }

    void whatIsMissingIsSaidAndNothingWritten_data()
    {
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("serverName");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("details"); // the engine's own words, under "Vis detaljer"
        QTest::newRow("no password") << false << ""
                                     << ""
                                     << ""
                                     << "Skriv en adgangskode til SYSADM."
                                     << "";
        // The second password is the first with "!" added, so they differ in the last character
        // alone.
        QTest::newRow("two passwords") << false << "" << Password << Password + "!"
                                       << "De to adgangskoder til SYSADM er ikke ens."
                                       << "";
        // Both passwords are empty here too, but with a server chosen the message is about the
        // server's name.
        QTest::newRow("no server") << true << ""
                                   << ""
                                   << ""
                                   << "Skriv navnet på serveren."
                                   << "";
    }

    void whatIsMissingIsSaidAndNothingWritten()
    {
        QFETCH(bool, server);
        QFETCH(QString, serverName);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, message);
        QFETCH(QString, details);
        test::ScriptedResponder responder;
        TfmFOERSTESTART window;
        // Shown without a modal loop, so the click below returns at once and the window can be
        // examined afterwards.
        window.show();
        test::component<QRadioButton>(window, "rbSERVER")->setChecked(server);
        // The two choices open opposite fields: the server's name for one, the sample company for
        // the other.
        QCOMPARE(test::component<QLineEdit>(window, "edSERVER")->isEnabled(), server);
        QCOMPARE(test::component<QCheckBox>(window, "cbEKSEMPEL")->isEnabled(), !server);
        QTest::keyClicks(test::component<QLineEdit>(window, "edSERVER"), serverName);
        choosePassword(window, first, second);
        QTest::mouseClick(test::component<QPushButton>(window, "BitBtnFORTSAET"), Qt::LeftButton);
        QCOMPARE(responder.shown().size(), 1);
        // Only the beginning is compared; the text may go on after it.
        QVERIFY2(responder.last().text.startsWith(message), qPrintable(responder.last().text));
        // An empty expectation means that no details may be given at all.
        QVERIFY2(details.isEmpty() ? responder.last().details.isEmpty()
                                   : responder.last().details.startsWith(details),
                 qPrintable(responder.last().details));
        // Where a row expects details, the engine's wording must stay out of the main text.
        QVERIFY(details.isEmpty() || !responder.last().text.contains(QStringLiteral("Unable")));
        // A refused entry leaves the window open for another try.
        QVERIFY(window.isVisible());
        QVERIFY(nothingWritten());
    }

    // The server checks each user's own name and password: only the database is kept, and no
    // password or key is written on this computer.
    void serverDatabaseIsNamedAndNoPasswordKept()
    {
        test::ScriptedResponder responder;
        TfmFOERSTESTART window;
        window.show();
        test::component<QRadioButton>(window, "rbSERVER")->setChecked(true);
        QVERIFY(!test::component<QLineEdit>(window, "edSYSADM")->isEnabled());
        test::component<QLineEdit>(window, "edSERVER")->setText("kontorserver");
        test::component<QLineEdit>(window, "edSTI")->setText("/srv/mandrol/mandrol.fdb");
        QTest::mouseClick(test::component<QPushButton>(window, "BitBtnFORTSAET"), Qt::LeftButton);
        QVERIFY2(responder.shown().isEmpty(), qPrintable(responder.last().text));
        // Accepting sets the result even though the window was never run modally.
        QCOMPARE(window.result(), int(QDialog::Accepted));

        // Read anew after the click, so the checks concern the stored configuration and not the
        // window's fields.
        const ConfigFile config;
        QCOMPARE(config.path(), ConfigFile::ownPath());
        // The two fields are joined by a colon, server first.
        QCOMPARE(config.databaseName(), QString("kontorserver:/srv/mandrol/mandrol.fdb"));
        QVERIFY(config.databaseUser().isEmpty());
        QVERIFY(!config.hasDatabasePassword());
        // The configuration still gives a path for the key, but no file may exist there.
        QVERIFY(!QFileInfo::exists(config.keyFilePath()));
    }
};

MANDROL_TEST(FirstStartTest)
#include "FirstStartTest.moc"
