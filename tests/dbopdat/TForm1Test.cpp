/*
 * Drives the database update window as a user would, with a real test database and an INI file in
 * a temporary folder. The environment variable points the program to that file, so it must be set
 * before a form is created. Message boxes and the file dialog are replaced by functions that
 * record what is shown and hand out prepared answers, so no test waits for a user. A typical test
 * opens the form, chooses a script, runs it, closes the window and then reads the database over a
 * separate connection. That last step matters because the script's work is committed on closing,
 * not when the run ends.
 */
#include "common/TestDatabase.h"
#include "common/TestRunner.h"

#include "data/ConfigFile.h"
#include "data/DataProtection.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"
#include "dbopdat/TForm1.h"
#include "ui/SizeRule.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace mandrol;

namespace
{

// One message box as the form asked for it, kept so that tests can check icon, title, text and
// buttons afterwards.
struct ShownBox {
    QMessageBox::Icon icon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
};

const QString kTitle = QStringLiteral("MandROL Databasevedligeholdelse");
const QString kCompleted = QStringLiteral("Opdateringen er fuldført.");

// Puts the line end after the last line too, which join() alone leaves out: {"A", "&"} becomes
// "A\r\n&\r\n".
QByteArray utf8(const QStringList& lines, const char* lineEnd = "\r\n")
{
    return lines.join(QString::fromLatin1(lineEnd)).toUtf8() + lineEnd;
}

// Two statements on four lines; the "&" ends a statement and is not part of the SQL.
const QByteArray kTwoInserts = utf8({"INSERT INTO STAMKORT (EFTERNAVN) VALUES ('Hansen')", "&",
                                     "INSERT INTO STAMKORT (EFTERNAVN) VALUES ('Jensen')", "&"});

} // namespace

class TForm1Test : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> m_database;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Boxes in the order they were shown. Tests count them, so an unexpected extra box makes a
    // test fail.
    QList<ShownBox> m_shown;
    // Answers for coming boxes, taken from the front. When the list is empty a box is answered
    // with OK.
    QList<QMessageBox::StandardButton> m_answers;
    // Paths the file dialog will return, taken from the front. An empty list or an empty path
    // stands for a cancelled dialog.
    QStringList m_chosenFiles;

    QString iniPath() const { return m_dir->filePath(QStringLiteral("MANDROL.ini")); }

    // Replaces the whole file, including the settings that init() wrote.
    void writeIni(const QByteArray& contents)
    {
        QFile file(iniPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
    }

    // The key file is created before the password is set, and save() comes last so that the file
    // on disk holds the location, user and password together.
    void writeConfig(const QString& location)
    {
        ConfigFile config(iniPath());
        config.setDatabaseName(location);
        config.setDatabaseUser(QStringLiteral("SYSDBA"));
        QVERIFY(DataProtection::createKeyFile(config.keyFilePath()));
        QVERIFY(config.setDatabasePassword(QStringLiteral("hemmelig")));
        QVERIFY(config.save());
    }

    // Stops with qFatal because QVERIFY returns without a value and so cannot be used in a
    // function that returns a path.
    QString writeFile(const QString& name, const QByteArray& contents)
    {
        const QString path = m_dir->filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        file.write(contents);
        return path;
    }

    // Both functions use the lists of this test object, so a form must not outlive it. The order
    // in the braces must match the members of DbopdatDialogs: first the message box, then the file
    // choice.
    DbopdatDialogs recordingDialogs()
    {
        return {[this](QMessageBox::Icon icon, const QString& title, const QString& text,
                       QMessageBox::StandardButtons buttons) {
                    m_shown.append({icon, title, text, buttons});
                    return m_answers.isEmpty() ? QMessageBox::Ok : m_answers.takeFirst();
                },
                [this](QWidget*) {
                    return m_chosenFiles.isEmpty() ? QString() : m_chosenFiles.takeFirst();
                }};
    }

    // Boxes shown during start-up are already in m_shown when this returns; the start-up tests
    // count them straight away.
    std::unique_ptr<TForm1> openTool()
    {
        auto form = std::make_unique<TForm1>(recordingDialogs());
        form->show();
        return form;
    }

    // Finds a component by type and object name. A renamed component or one of another type stops
    // the run with its name, instead of giving a null pointer that would crash later.
    template <typename T> static T* part(const TForm1& form, const char* name)
    {
        T* found = form.findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no component %s", name);
        return found;
    }

    static QPushButton* udfor(const TForm1& form) { return part<QPushButton>(form, "BitBtnUDFOR"); }
    static QPushButton* luk(const TForm1& form) { return part<QPushButton>(form, "BitBtnLUK"); }
    static QProgressBar* bar(const TForm1& form)
    {
        return part<QProgressBar>(form, "ProgressBar1");
    }
    static QString scriptField(const TForm1& form)
    {
        return part<QLineEdit>(form, "edOpdateringsfil")->text();
    }

    // The path must be queued before the click, because click() runs the whole choice, including
    // the replaced file dialog, before it returns.
    void choose(TForm1& form, const QString& path)
    {
        m_chosenFiles.append(path);
        part<QToolButton>(form, "SpeedButton1")->click();
    }

    // What another workstation sees: only committed rows.
    QStringList storedNames() const
    {
        // Uses a connection of its own, so rows that the form has inserted but not committed stay
        // invisible. Sorting by PERSONID lets tests expect the names in the order they were
        // inserted.
        auto attachment = m_database->connect();
        fb::Transaction transaction(*attachment);
        fb::Statement select(transaction, QStringLiteral("SELECT EFTERNAVN FROM STAMKORT "
                                                         "ORDER BY PERSONID"));
        select.execute();
        QStringList names;
        while (select.next())
            names.append(select.value(0).toString());
        return names;
    }

    // Give the name in upper case, since Firebird stores unquoted names that way and the
    // comparison is exact.
    bool tableExists(const QString& table) const
    {
        auto attachment = m_database->connect();
        fb::Transaction transaction(*attachment);
        return fb::Statement(transaction, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS "
                                                         "WHERE RDB$RELATION_NAME = ?"))
                   .executeScalar({table})
                   .toInt() == 1;
    }

private slots:
    // Everything is made anew for each data row as well, so committed names never carry over. The
    // database comes first because its path is written into the configuration.
    void init()
    {
        m_database = std::make_unique<test::TestDatabase>();
        m_dir = std::make_unique<QTemporaryDir>();
        m_shown.clear();
        m_answers.clear();
        m_chosenFiles.clear();
        qputenv(ConfigFile::EnvironmentVariable, iniPath().toUtf8());
        writeConfig(m_database->path());
    }

    void cleanup()
    {
        qunsetenv(ConfigFile::EnvironmentVariable);
        m_dir.reset();
        m_database.reset();
    }

    void startsConnectedWithNoScriptChosen()
    {
        const auto form = openTool();
        QVERIFY(m_shown.isEmpty());
        QCOMPARE(form->windowTitle(),
                 QStringLiteral("MandROL Databaseopdatering - version 1.1.0.0"));
        // The scaled design size is a minimum in each direction. If it were 426 by 293 and the
        // size hint 440 by 280, the expected size would be 440 by 293.
        QCOMPARE(form->size(), SizeRule::scaled(QSize(426, 293)).expandedTo(form->sizeHint()));
        QCOMPARE(part<QLineEdit>(*form, "edDB")->text(), m_database->path());
        QVERIFY(part<QLineEdit>(*form, "edDB")->isReadOnly());
        QVERIFY(part<QLineEdit>(*form, "edOpdateringsfil")->isReadOnly());
        QVERIFY(!part<QLineEdit>(*form, "edOpdateringsfil")->isEnabled());
        QCOMPARE(part<QToolButton>(*form, "SpeedButton1")->toolTip(),
                 QStringLiteral("Vælg opdateringsfil"));
        QVERIFY(!udfor(*form)->isEnabled());
        QVERIFY(luk(*form)->isEnabled());

        choose(*form, QString()); // the file dialog cancelled
        QVERIFY(scriptField(*form).isEmpty());
        QVERIFY(!udfor(*form)->isEnabled());
        QVERIFY(m_shown.isEmpty());
    }

    void fatalStartup_data()
    {
        QTest::addColumn<QString>("ini"); // %1: a folder that exists
        QTest::addColumn<QString>("text");

        const QString noDatabase = QStringLiteral(
            "Der er ikke angivet nogen database i MandROL.INI,\rog derfor afsluttes programmet.");
        const QString missing = QStringLiteral(
            "Den angivne database i MandROL.INI findes ikke,\rog derfor afsluttes programmet.");
        // An empty text means that no INI file is written at all, which must give the same message
        // as a file without a database name.
        QTest::newRow("no configuration file") << QString() << noDatabase;
        QTest::newRow("no Navn") << "[Database]\nBruger=SYSDBA\n" << noDatabase;
        QTest::newRow("blank Navn") << "[Database]\nNavn=   \n" << noDatabase;
        QTest::newRow("file missing") << "[Database]\nNavn=%1/findes-ikke.fdb\n" << missing;
        QTest::newRow("a folder") << "[Database]\nNavn=%1\n" << missing;
        // A location with a host name is not looked up on a server: it gets the same message as a
        // missing file.
        QTest::newRow("server location")
            << "[Database]\nNavn=localhost:/var/lib/mandrol/mandrol.fdb\n"
            << missing;
    }

    void fatalStartup()
    {
        QFETCH(QString, ini);
        QFETCH(QString, text);
        // Removes the valid configuration from init(), so the first row really starts without a
        // file.
        QFile::remove(iniPath());
        if (!ini.isEmpty())
            writeIni(ini.replace(QStringLiteral("%1"), m_dir->path()).toUtf8());

        const auto form = openTool();
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown.first().icon, QMessageBox::Critical);
        QCOMPARE(m_shown.first().title, QStringLiteral("Alvorlig fejl"));
        QCOMPARE(m_shown.first().text, text);
        // The window may close only when pending events are handled, so this waits for it instead
        // of checking once.
        QTRY_VERIFY(!form->isVisible());
    }

    void failedConnectionKeepsWindowOpen_data()
    {
        QTest::addColumn<bool>("notADatabase");
        QTest::addColumn<QByteArray>("passwordLine");

        QTest::newRow("not a database") << true << QByteArray();
        // Uses the working test database, so the password line is the only reason for the
        // connection to fail.
        QTest::newRow("password unreadable")
            << false << QByteArray("Adgangskode=mandrol-aesgcm1:AAAA\n");
    }

    void failedConnectionKeepsWindowOpen()
    {
        QFETCH(bool, notADatabase);
        QFETCH(QByteArray, passwordLine);
        const QString path =
            notADatabase ? writeFile("tekst.fdb", "ikke en database") : m_database->path();
        writeIni("[Database]\nNavn=" + path.toUtf8() + "\nBruger=SYSDBA\n" + passwordLine);

        const auto form = openTool();
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown.first().icon, QMessageBox::Critical);
        QVERIFY(!m_shown.first().text.isEmpty());
        QCOMPARE(part<QLineEdit>(*form, "edDB")->text(), path);
        // Lets pending events run first. A close that was queued during start-up, as after a fatal
        // error, would otherwise go unnoticed by the next check.
        QTest::qWait(10);
        QVERIFY(form->isVisible());

        // A script can still be chosen and started without a connection. The run must then report
        // that no statement was carried out, and the window must still be able to close.
        choose(*form, writeFile("opdat.sql", kTwoInserts));
        udfor(*form)->click();
        QCOMPARE(m_shown.size(), 2);
        QCOMPARE(m_shown.last().text, QStringLiteral("Der er ingen forbindelse til databasen.\n\n"
                                                     "Ingen sætninger blev udført før fejlen."));
        QVERIFY(luk(*form)->isEnabled());
        QVERIFY(!udfor(*form)->isEnabled());
        QVERIFY(form->close());
    }

    void refusedScriptKeepsPreviousChoice_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("reason");

        QTest::newRow("missing") << "findes-ikke.sql" << QByteArray() << "kan ikke læses";
        // The statement itself is valid. The 70000 spaces bring its line to 70028 characters, so
        // length is the only ground for refusal.
        QTest::newRow("line too long")
            << "lang.sql"
            << "SELECT 1 FROM RDB$DATABASE " + QByteArray(70000, ' ') + "&\n"
            << "for lang";
        // The length 8 is given explicitly because the text holds zero bytes; without it the array
        // would end after the first two bytes.
        QTest::newRow("not text") << "binaer.sql" << QByteArray("\xFF\xD8\0\0JFIF", 8)
                                  << "ikke en tekstfil";
    }

    void refusedScriptKeepsPreviousChoice()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, contents);
        QFETCH(QString, reason);
        const QString good = writeFile("opdat.sql", kTwoInserts);
        // Empty contents mean that the file is not created, so the path points to nothing.
        const QString bad = contents.isEmpty() ? m_dir->filePath(file) : writeFile(file, contents);

        const auto form = openTool();
        choose(*form, good);
        choose(*form, bad);
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown.first().icon, QMessageBox::Critical);
        QVERIFY2(m_shown.first().text.contains(reason), qPrintable(m_shown.first().text));
        QCOMPARE(scriptField(*form), good);
        QVERIFY(udfor(*form)->isEnabled());

        // Running now shows that the earlier script itself was kept, not just its name in the
        // field: both its names must reach the database.
        udfor(*form)->click();
        QCOMPARE(m_shown.last().text, kCompleted);
        QVERIFY(form->close());
        QCOMPARE(storedNames(), QStringList({"Hansen", "Jensen"}));
    }

    void threeStatementsCommitWhenClosed_data()
    {
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::newRow("CR LF") << QByteArray("\r\n");
        QTest::newRow("LF") << QByteArray("\n");
        QTest::newRow("CR") << QByteArray("\r");
    }

    void threeStatementsCommitWhenClosed()
    {
        QFETCH(QByteArray, lineEnd);
        // Covers both ways to end a statement: "&" on a line of its own and "&" at the end of the
        // last SQL line. The comment line belongs to the first statement, and the Danish letters
        // check that UTF-8 text is stored correctly.
        const QStringList lines = {"-- Ny tabel og to medlemmer",
                                   "CREATE TABLE OPDAT_NY (",
                                   "  A INTEGER",
                                   ")",
                                   "&",
                                   "INSERT INTO STAMKORT (EFTERNAVN, FORNAVNE)",
                                   "  VALUES ('Ærø', 'Åse')  &",
                                   "INSERT INTO STAMKORT (EFTERNAVN) VALUES ('Østerby')",
                                   "&"};
        const QString script = writeFile("OPDAT.SQL", utf8(lines, lineEnd.constData()));

        const auto form = openTool();
        choose(*form, script);
        QCOMPARE(scriptField(*form), script);
        QVERIFY(udfor(*form)->isEnabled());
        udfor(*form)->click();

        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown.first().icon, QMessageBox::Information);
        QCOMPARE(m_shown.first().title, kTitle);
        QCOMPARE(m_shown.first().text, kCompleted);
        // The bar counts lines of the script, not statements: nine lines here, three statements.
        QCOMPARE(bar(*form)->maximum(), 9);
        QCOMPARE(bar(*form)->value(), 9);
        QVERIFY(!udfor(*form)->isEnabled());
        QVERIFY(luk(*form)->isEnabled());
        QVERIFY(storedNames().isEmpty()); // nothing committed during the run

        // Closing is what commits. The names and the new table are visible to another connection
        // only after this, and no further box may appear.
        luk(*form)->click();
        QVERIFY(!form->isVisible());
        QCOMPARE(storedNames(), QStringList({"Ærø", "Østerby"}));
        QVERIFY(tableExists("OPDAT_NY"));
        QCOMPARE(m_shown.size(), 1);
    }

    void syntaxErrorStopsRunAndKeepsEarlierStatements()
    {
        const QString script = writeFile(
            "fejl.sql", utf8({"INSERT INTO STAMKORT (EFTERNAVN) VALUES ('Først')", "&",
                              "INSERT INTO STAMKORT (EFTERNAVN) VALUS ('Anden')", "&",
                              "INSERT INTO STAMKORT (EFTERNAVN) VALUES ('Tredje')", "&"}));

        const auto form = openTool();
        choose(*form, script);
        udfor(*form)->click();

        QCOMPARE(m_shown.size(), 1);
        const ShownBox error = m_shown.first();
        QCOMPARE(error.icon, QMessageBox::Critical);
        QVERIFY2(error.text.contains("Token unknown") && error.text.contains("VALUS"),
                 qPrintable(error.text));
        // The count and the wording are for one completed statement, and they tell the user that
        // it will be saved when the program closes.
        QVERIFY(error.text.endsWith(QStringLiteral("\n\n1 sætning blev udført før fejlen; den "
                                                   "gemmes i databasen, når programmet lukkes.")));
        QCOMPARE(bar(*form)->value(), 2);
        QVERIFY(luk(*form)->isEnabled());
        QVERIFY(!udfor(*form)->isEnabled());

        QVERIFY(form->close());
        // The first insert is kept in spite of the error, and the third was never run.
        QCOMPARE(storedNames(), QStringList({"Først"}));
    }

    void sameScriptRunsTwice()
    {
        const QString script = writeFile("opdat.sql", kTwoInserts);
        const auto form = openTool();
        choose(*form, script);
        udfor(*form)->click();
        // After a run the button stays off until a script is chosen again, so a second click
        // cannot repeat the script by accident. Choosing the same file is enough to turn it on.
        QVERIFY(!udfor(*form)->isEnabled());

        choose(*form, script);
        QVERIFY(udfor(*form)->isEnabled());
        udfor(*form)->click();

        QCOMPARE(m_shown.size(), 2);
        QCOMPARE(m_shown.last().text, kCompleted);
        QVERIFY(form->close());
        // Both runs belong to the same session and are committed together on closing, so each name
        // appears twice.
        QCOMPARE(storedNames(), QStringList({"Hansen", "Jensen", "Hansen", "Jensen"}));
    }

    void closingDuringRunIsRefused()
    {
        const auto form = openTool();
        choose(*form, writeFile("opdat.sql", kTwoInserts));
        // Runs while the first statement's pending events are let through.
        QTimer::singleShot(0, form.get(), [&form] { form->close(); });
        udfor(*form)->click();

        // The attempt to close during the run neither hid the window nor cut the script short. The
        // same call succeeds once the run is over, and both rows are then committed.
        QVERIFY(form->isVisible());
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown.first().text, kCompleted);
        QVERIFY(form->close());
        QCOMPARE(storedNames(), QStringList({"Hansen", "Jensen"}));
    }

    void failedCommitAsksToTryAgain()
    {
        // The unique index is only built, and its duplicates found, at the commit.
        const QString script =
            writeFile("indeks.sql",
                      utf8({"INSERT INTO STAMKORT (EFTERNAVN) VALUES ('Hansen')", "&",
                            "INSERT INTO STAMKORT (EFTERNAVN) VALUES ('Hansen')", "&",
                            "CREATE UNIQUE INDEX OPDAT_EFTERNAVN ON STAMKORT (EFTERNAVN)", "&"}));
        const auto form = openTool();
        choose(*form, script);
        udfor(*form)->click();
        QCOMPARE(m_shown.size(), 1);
        QCOMPARE(m_shown.first().text, kCompleted);

        // Yes makes the form try the commit again, which fails on the same duplicates, and No
        // gives up. With the box from the completed run that makes three.
        m_answers = {QMessageBox::Yes, QMessageBox::No};
        luk(*form)->click();
        QCOMPARE(m_shown.size(), 3);
        for (const ShownBox& box : m_shown.mid(1)) {
            QCOMPARE(box.icon, QMessageBox::Warning);
            QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
            QVERIFY2(box.text.contains("duplicate") && box.text.contains("Vil du prøve igen?"),
                     qPrintable(box.text));
        }
        QVERIFY(!form->isVisible());
        // Giving up closes the window without saving anything, including the two inserts that
        // succeeded during the run.
        QVERIFY(storedNames().isEmpty());
    }
};

MANDROL_TEST(TForm1Test)
#include "TForm1Test.moc"
