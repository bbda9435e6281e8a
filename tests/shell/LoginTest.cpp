/*
 * Logs in through the real dialog against a test database and checks the verdict, the level, the
 * name shown and the messages. attempt carries each try: it empties the responder, shows a new
 * dialog, enters the name and password and copies the outcome before the dialog is destroyed. One
 * fixture serves the whole class, so users added by one test remain for the next, and the tests
 * that replace stored passwords add users of their own. Stored hashes are read through the fixture
 * and, where the commit matters, through a second connection.
 */
#include "ShellFixture.h"
#include "common/Components.h"
#include "common/TestDatabase.h"
#include "common/TestRunner.h"

#include "data/Dataset.h"
#include "data/fb/Attachment.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"
#include "shell/TfmLOGIN.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace mandrol;

class LoginTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ShellFixture> m_fixture;

    // One attempt in a freshly shown dialog.
    struct Attempt {
        // False also when the dialog is still open after a refused login, since its result then
        // remains 0, the value of Rejected.
        bool accepted;
        int level;
        // The name as the dialog gives it back, in upper case: "børge" becomes "BØRGE".
        QString shownName;
        QList<Message> messages;
    };

    Attempt attempt(const QString& name, const QString& password)
    {
        // Messages from earlier attempts would otherwise be counted as this one's.
        m_fixture->responder().clear();
        TfmLOGIN login;
        login.show();
        test::enterLogin(login, name, password);
        return {login.result() == QDialog::Accepted, login.loginLevel(), login.userName(),
                m_fixture->responder().shown()};
    }

    // What another workstation sees: only committed rows.
    QString committedPassword(const QString& name)
    {
        // A connection of its own is needed, because the one that made a change also sees it
        // before it is committed.
        auto attachment = m_fixture->data().database().connect();
        fb::Transaction transaction(*attachment);
        fb::Statement select(transaction, QStringLiteral("SELECT BRUGERPASSWORD FROM BRUGERE "
                                                         "WHERE BRUGERNAVN = ?"));
        return select.executeScalar({name}).toString();
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<test::ShellFixture>();
        // Stored in lower case on purpose. The dialog turns what is typed into upper case, so this
        // user can never be matched, even with the right password.
        m_fixture->addUser(QStringLiteral("anna"), QStringLiteral("Anna-kode1"), 1);
        m_fixture->addUser(QStringLiteral("BØRGE"), QStringLiteral("Børge-kode1"), 1);
        m_fixture->addUser(QStringLiteral("LÆSER"), QStringLiteral("Læser-kode1"), 2);
        m_fixture->addUser(QStringLiteral("SYVER"), QStringLiteral("Syver-kode1"), 7);
        // Stored in the older form, not as a hash, so that a login has to compare against that
        // form.
        m_fixture->addLegacyUser(QStringLiteral("GAMMEL"), QStringLiteral("Hemmelig"), 1);
        m_fixture->addUser(QStringLiteral("O'BRIEN"), QStringLiteral("Obrien-kode1"), 1);
    }

    void cleanupTestCase() { m_fixture.reset(); }

    void login_data()
    {
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("shownName");

        const QString admin = test::TestDataModule::firstAdminPassword();
        QTest::newRow("first administrator typed in lower case")
            << "sysadm" << admin << true << 0 << "SYSADM";
        QTest::newRow("Danish letters turn upper case") << "børge"
                                                        << "Børge-kode1" << true << 1 << "BØRGE";
        QTest::newRow("level 2") << "LÆSER"
                                 << "Læser-kode1" << true << 2 << "LÆSER";
        QTest::newRow("unknown level counts as 2") << "SYVER"
                                                   << "Syver-kode1" << true << 2 << "SYVER";
        QTest::newRow("stored lower-case name") << "anna"
                                                << "Anna-kode1" << false << 2 << "ANNA";
        // The password is right for SYSADM, so only the incomplete name can cause the refusal. The
        // name has to match as a whole.
        QTest::newRow("prefix of a name") << "SYS" << admin << false << 2 << "SYS";
        QTest::newRow("wrong password") << "SYSADM"
                                        << "forkert" << false << 2 << "SYSADM";
        // Differs from the stored "Hemmelig" in its first letter only, so older passwords are
        // compared with regard to case.
        QTest::newRow("legacy password in another case") << "GAMMEL"
                                                         << "hemmelig" << false << 2 << "GAMMEL";
        QTest::newRow("empty fields") << ""
                                      << "" << false << 2 << "";
        // Names and passwords reach the database as values, never as SQL.
        QTest::newRow("quote in a name") << "o'brien"
                                         << "Obrien-kode1" << true << 1 << "O'BRIEN";
        // Put into the SQL text, this name would make the condition true for every row. As a value
        // it is just a name that no user has.
        QTest::newRow("SQL as the name") << "' OR '1'='1" << admin << false << 2 << "' OR '1'='1";
        QTest::newRow("SQL comment after a name")
            << "SYSADM'--" << admin << false << 2 << "SYSADM'--";
        QTest::newRow("SQL as the password") << "SYSADM"
                                             << "' OR ''='" << false << 2 << "SYSADM";
    }

    void login()
    {
        QFETCH(QString, typedName);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        QFETCH(int, level);
        QFETCH(QString, shownName);

        const Attempt result = attempt(typedName, password);
        QCOMPARE(result.accepted, accepted);
        QCOMPARE(result.shownName, shownName);
        // The level is compared only after an accepted login, while the name shown is compared for
        // both outcomes.
        if (accepted) {
            QCOMPARE(result.level, level);
            QVERIFY(result.messages.isEmpty());
        } else {
            // One message for every failure, whichever part was wrong.
            QCOMPARE(result.messages.size(), 1);
            QCOMPARE(result.messages.first().title, QStringLiteral("Login"));
            QCOMPARE(result.messages.first().text,
                     QStringLiteral("Brugernavn eller password ikke korrekt."));
            QCOMPARE(result.messages.first().icon, QMessageBox::Warning);
        }
    }

    void legacyPasswordIsReplacedByCommittedHash()
    {
        m_fixture->addLegacyUser(QStringLiteral("ARVE"), QStringLiteral("Arv-1234"), 1);
        // Commits the new user first, so the only change still waiting for a commit is the one the
        // login itself makes.
        m_fixture->data().module().commitRetaining();
        QVERIFY(attempt(QStringLiteral("ARVE"), QStringLiteral("Arv-1234")).accepted);
        // The first check reads through the fixture, the next through another connection. A hash
        // that was written but not committed would pass here and fail there.
        QVERIFY(m_fixture->storedPassword(QStringLiteral("ARVE")).startsWith("$pbkdf2-sha256$"));
        QVERIFY(committedPassword(QStringLiteral("ARVE")).startsWith("$pbkdf2-sha256$"));
        // This login is checked against the hash, where the one above was checked against the
        // older form. Case still counts, as the next line shows with "arv-1234".
        QVERIFY(attempt(QStringLiteral("ARVE"), QStringLiteral("Arv-1234")).accepted);
        QVERIFY(!attempt(QStringLiteral("ARVE"), QStringLiteral("arv-1234")).accepted);
    }

    void twoUsersWithOnePasswordGetDifferentHashes()
    {
        m_fixture->addLegacyUser(QStringLiteral("EVA"), QStringLiteral("Fælles-1"), 1);
        m_fixture->addLegacyUser(QStringLiteral("ERIK"), QStringLiteral("Fælles-1"), 1);
        QVERIFY(attempt(QStringLiteral("EVA"), QStringLiteral("Fælles-1")).accepted);
        QVERIFY(attempt(QStringLiteral("ERIK"), QStringLiteral("Fælles-1")).accepted);
        const QString eva = m_fixture->storedPassword(QStringLiteral("EVA"));
        // Makes sure a hash is stored before the two are compared. Text that was never replaced
        // would also differ from a hash.
        QVERIFY(eva.startsWith("$pbkdf2-sha256$"));
        // The password is the same for both, so the difference must come from a salt that varies
        // between users.
        QVERIFY(eva != m_fixture->storedPassword(QStringLiteral("ERIK")));
    }

    void cancelEndsQuietly_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Annuller") << false;
        QTest::newRow("Escape") << true;
    }

    void cancelEndsQuietly()
    {
        QFETCH(bool, escape);
        m_fixture->responder().clear();
        TfmLOGIN login;
        login.show();
        // Something is typed first, so that cancelling a half-filled dialog is what gets tried.
        QTest::keyClicks(test::component<QLineEdit>(login, "edBRUGERNAVN"),
                         QStringLiteral("SYSADM"));
        if (escape)
            QTest::keyClick(&login, Qt::Key_Escape);
        else
            QTest::mouseClick(test::component<QPushButton>(login, "BitBtnAnnuller"),
                              Qt::LeftButton);
        QCOMPARE(login.result(), int(QDialog::Rejected));
        QVERIFY(m_fixture->responder().shown().isEmpty());
    }

    void fieldsAreEmptiedEachTimeTheDialogShows()
    {
        TfmLOGIN login;
        login.show();
        QTest::keyClicks(test::component<QLineEdit>(login, "edBRUGERNAVN"),
                         QStringLiteral("SYSADM"));
        QTest::keyClicks(test::component<QLineEdit>(login, "edPASSWORD"), QStringLiteral("x"));
        // The same object is hidden and shown again, so emptying the fields in the constructor
        // alone would not be enough. The main window's tests also use one dialog for many logins.
        login.hide();
        login.show();
        QVERIFY(login.userName().isEmpty());
        QVERIFY(test::component<QLineEdit>(login, "edPASSWORD")->text().isEmpty());
        QCOMPARE(test::component<QLineEdit>(login, "edPASSWORD")->echoMode(), QLineEdit::Password);
    }
};

MANDROL_TEST(LoginTest)
#include "LoginTest.moc"
