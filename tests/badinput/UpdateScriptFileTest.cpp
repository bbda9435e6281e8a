/*
 * Chooses a spoiled update script in the form and checks that it is turned away at that point,
 * before it can be run. The form gets two callbacks in place of its message box and file chooser,
 * so nothing waits for a user. It finds the test database through a configuration file named in an
 * environment variable, and the table is read back over a separate connection.
 */
#include "BadFiles.h"
#include "common/TestDataModule.h"
#include "common/TestDatabase.h"
#include "common/TestRunner.h"

#include "data/ConfigFile.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"
#include "dbopdat/TForm1.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

using namespace mandrol;
using test::BadFile;

// An update script that is no whole script is refused when chosen: nothing of it runs.
class UpdateScriptFileTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> m_database;
    QTemporaryDir m_dir;
    // Texts of the messages the form has shown. The test object lives on from one data row to the
    // next, so init empties it.
    QStringList m_shown;

    // Reads over a connection and transaction of its own, so it sees only what has been committed.
    QStringList storedNames() const
    {
        auto attachment = m_database->connect();
        fb::Transaction transaction(*attachment);
        fb::Statement select(transaction, "SELECT EFTERNAVN FROM STAMKORT");
        select.execute();
        QStringList names;
        while (select.next())
            names.append(select.value(0).toString());
        return names;
    }

private slots:
    void init()
    {
        m_database = std::make_unique<test::TestDatabase>();
        // Must be in place before the form is built, so that the form works on this test's
        // database.
        qputenv(ConfigFile::EnvironmentVariable,
                test::TestDataModule::writeConfig(m_dir.path(), m_database->path()).toUtf8());
        m_shown.clear();
    }

    void cleanup()
    {
        qunsetenv(ConfigFile::EnvironmentVariable);
        m_database.reset();
    }

    void badScriptRunsNothing_data()
    {
        test::addBadFileRows("Filen er tom.", "ikke en tekstfil", "Filen slutter midt i en sætning",
                             "for stor til at være en opdateringsfil");
    }

    void badScriptRunsNothing()
    {
        QFETCH(BadFile, kind);
        QFETCH(QString, message);
        const QString path = m_dir.filePath("opdat.sql");
        // The three statements take 58, 58 and 57 bytes, each closed by a line with "&". A cut
        // halfway, at byte 86, falls inside the second and leaves the first one whole; that one
        // must not run either.
        QByteArray good;
        for (const char* name : {"'Hansen'", "'Jensen'", "'Olsen'"})
            good +=
                QByteArray("INSERT INTO STAMKORT (EFTERNAVN)\r\n  VALUES (") + name + ")\r\n&\r\n";
        test::writeBadFile(path, kind, good);

        TForm1 form({[this](QMessageBox::Icon, const QString&, const QString& text,
                            QMessageBox::StandardButtons) {
                         m_shown.append(text);
                         return QMessageBox::Ok;
                     },
                     [&](QWidget*) { return path; }});
        form.show();
        form.findChild<QToolButton*>("SpeedButton1")->click();
        // Exactly one message: the refusal is not followed by another.
        QCOMPARE(m_shown.size(), 1);
        QVERIFY2(m_shown.first().contains(message), qPrintable(m_shown.first()));
        QVERIFY(form.findChild<QLineEdit*>("edOpdateringsfil")->text().isEmpty());
        QVERIFY(!form.findChild<QPushButton*>("BitBtnUDFOR")->isEnabled());
        QVERIFY(form.close());
        QCOMPARE(storedNames(), QStringList());
    }
};

MANDROL_TEST(UpdateScriptFileTest)
#include "UpdateScriptFileTest.moc"
