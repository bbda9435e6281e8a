/*
 * These tests run login and user administration against a real Firebird server and then ask the
 * server itself what happened. Before a test, init() makes a fresh database with SYSADM, one user
 * of level 1 and one of level 2. logIn() starts the data module and the session, and openUsers()
 * lays the user window on top, so a test of that window goes logIn, openUsers, edit, save.
 * Outcomes are read back through committed(), which goes past the module's own transaction, or by
 * connecting anew with canConnect(). Window, module and database depend on one another in that
 * order and are taken down in it.
 */
#include "common/Components.h"
#include "common/ScriptedResponder.h"
#include "common/TestDataModule.h"
#include "common/TestDatabase.h"
#include "common/TestRunner.h"
#include "common/TestServer.h"

#include "data/ConfigFile.h"
#include "data/DataProtection.h"
#include "data/Dataset.h"
#include "data/ServerUsers.h"
#include "data/TdmMandrol.h"
#include "data/fb/DbError.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"
#include "shell/Session.h"
#include "shell/TfmBRUGERE.h"
#include "shell/TfmLOGIN.h"
#include "ui/DbListCombo.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace mandrol;

namespace
{

const QString kLoginRefused = QStringLiteral("Brugernavn eller password ikke korrekt.");

// The name and password of a server user together with the level of its BRUGERE row. Connecting
// uses the name and password; the level matters when addUser() creates the user and its row.
struct User {
    QString name;
    QString password;
    int level;
};

// The names are in capitals because they are compared letter for letter with CURRENT_USER and
// SEC$USER_NAME.
const User kFull{QStringLiteral("FULDADGANG"), QStringLiteral("Fuld-kode1"), 1};
const User kReader{QStringLiteral("LAESER"), QStringLiteral("Laeser-kode1"), 2};

} // namespace

// The server checks who works on the database and what each level may do: the workstation's
// files hold no database password, so nothing but a user's own name and password reaches it.
class ServerAccessTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> m_database;
    QTemporaryDir m_configDir;
    // Path of the configuration that init() writes for the current database; logIn() reads it
    // anew, so a test may change the file first.
    QString m_ini;
    std::unique_ptr<test::ScriptedResponder> m_responder;
    std::unique_ptr<TdmMandrol> m_module;
    // Null in tests that open no window, and set to null by itself if the window is deleted
    // elsewhere, so the delete in cleanup() is harmless either way.
    QPointer<TfmBRUGERE> m_window;

    // Takes the location from the test database and replaces who connects. With kReader and
    // "RDB$ADMIN", for example, LAESER connects with its own password but asks for the
    // administrator's role; without a second argument no role is asked for.
    fb::ConnectionParams as(const User& user, const QString& role = {}) const
    {
        fb::ConnectionParams params = m_database->params();
        params.user = user.name;
        params.password = user.password;
        params.role = role;
        return params;
    }

    // The owner's own work, as mandrol-admin does it on the server machine.
    void asOwner(const std::function<void(fb::Transaction&)>& work) const
    {
        // The attachment is declared before the transaction so that it outlives it. If work
        // throws, the commit is not reached.
        auto attachment = m_database->connect();
        fb::Transaction transaction(*attachment);
        work(transaction);
        transaction.commit();
    }

    void addUser(const User& user) const
    {
        // The server user and the BRUGERE row are made in one transaction, so they appear
        // together. A login needs both: the server checks the password, the row gives the level.
        asOwner([&](fb::Transaction& transaction) {
            ServerUsers::create(transaction, user.name, user.password, user.level);
            fb::Statement(transaction, "INSERT INTO BRUGERE (BRUGERNAVN, BRUGERNIVEAU) "
                                       "VALUES (?, ?)")
                .execute({user.name, user.level});
        });
    }

    // The program's start and login, as on a workstation: true when the login was accepted.
    bool logIn(const QString& name, const QString& password)
    {
        // The module stays in the member after the return, since the tests go on to use its
        // transaction and datasets. If it does not start, the login window is not shown at all.
        m_module = std::make_unique<TdmMandrol>();
        if (m_module->create(ConfigFile(m_ini)) != TdmMandrol::StartResult::Started)
            return false;
        TfmLOGIN login;
        login.show();
        test::enterLogin(login, name, password);
        // The result can be read straight after enterLogin(), without waiting. A refused login
        // returns before Session::start(), so the session is not touched.
        if (login.result() != QDialog::Accepted)
            return false;
        // Name and level must be taken here, while the login window still exists; it goes away
        // when this method returns.
        Session::start(login.userName(), login.loginLevel());
        return true;
    }

    bool canConnect(const User& user)
    {
        // Only LoginRefused counts as a no, so false means that the server turned down this name
        // and password. No role is asked for and the level in the user is not looked at. The
        // attachment is detached at once, as nothing but the answer is wanted.
        try {
            fb::Attachment::connect(as(user))->detach();
            return true;
        } catch (const fb::DbError& error) {
            return error.kind() != fb::DbError::Kind::LoginRefused;
        }
    }

    QVariant committed(const QString& sql, const QVariantList& params = {}) const
    {
        return m_database->committedScalar(sql, params);
    }

    QString roleOf(const QString& name) const
    {
        // A granted role stands in RDB$USER_PRIVILEGES with the role's name as the relation name.
        // TRIM removes the padding of the system column. Without a grant the result is an empty
        // string, which the deletion test relies on.
        return committed("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$USER_PRIVILEGES WHERE "
                         "RDB$USER = ? AND RDB$OBJECT_TYPE = 13",
                         {name})
            .toString();
    }

    bool serverHas(const QString& name) const
    {
        // SEC$USERS shows the users the server knows, independently of BRUGERE, so this and
        // rowOf() can disagree; the tests use the pair to see whether both sides moved together.
        return committed("SELECT COUNT(*) FROM SEC$USERS WHERE SEC$USER_NAME = ?", {name})
                   .toInt() == 1;
    }

    bool rowOf(const QString& name) const
    {
        return committed("SELECT COUNT(*) FROM BRUGERE WHERE BRUGERNAVN = ?", {name}).toInt() == 1;
    }

    TfmBRUGERE* openUsers()
    {
        // The window has no parent, so it belongs to the test and cleanup() deletes it. Null is
        // returned when it does not become active in time, which callers check with QVERIFY before
        // they type into it.
        m_window = new TfmBRUGERE;
        m_window->show();
        QApplication::setActiveWindow(m_window);
        return QTest::qWaitForWindowActive(m_window) ? m_window.data() : nullptr;
    }

    // Widgets are found by object name. An unknown name gives null, and callers use the result
    // directly, so these names must follow the ones set in the window.
    QPushButton* button(const char* name) const { return m_window->findChild<QPushButton*>(name); }
    QLineEdit* passwordEntry() const { return m_window->findChild<QLineEdit*>("dbePASSWORD"); }
    Dataset* users() const { return m_module->taBRUGERE; }

    void choose(const QString& name)
    {
        // Moves the dataset to the row whose name matches, in capitals. A failed QVERIFY marks the
        // test as failed but returns from choose() only, not from the test that called it.
        QVERIFY(users()->locate(
            [&](int row) { return users()->valueAt(row, "BRUGERNAVN").toString() == name; }));
    }

    void save() { button("BitBtnGEM")->click(); }

private slots:
    void init()
    {
        // Leaves before a member is filled, so nothing is created without the test server.
        if (!test::TestDatabase::serverMode())
            QSKIP("needs the test server (MANDROL_TEST_SERVER=1)");
        m_database = std::make_unique<test::TestDatabase>();
        // The sample tables must be in place before the users are added, because addUser() inserts
        // into BRUGERE.
        m_database->runScript(test::TestDatabase::sampleCompanyFile());
        m_ini = test::TestDataModule::writeConfig(m_configDir.path(), m_database->path());
        m_responder = std::make_unique<test::ScriptedResponder>();
        // SYSADM gets just its row here; its server user is already there with
        // firstAdminPassword(), as the logins below show.
        asOwner([](fb::Transaction& transaction) { // as mandrol-admin prepare-server leaves it
            fb::Statement(transaction, "INSERT INTO BRUGERE (BRUGERNAVN, BRUGERNIVEAU) "
                                       "VALUES ('SYSADM', 0)")
                .execute();
        });
        addUser(kFull);
        addUser(kReader);
    }

    void cleanup()
    {
        // The window goes first because it works on the module's datasets, and the database last
        // because the module is attached to it.
        delete m_window;
        m_module.reset();
        m_responder.reset();
        m_database.reset();
    }

    void theWorkstationsFileHoldsNoDatabasePassword()
    {
        // The file names neither user nor password, and still the login gives level 0. The name is
        // typed in small letters on purpose: it must reach SYSADM all the same.
        const ConfigFile config(m_ini);
        QVERIFY(config.databaseUser().isEmpty());
        QVERIFY(!config.hasDatabasePassword());
        QVERIFY(logIn(QStringLiteral("sysadm"), test::TestDatabase::firstAdminPassword()));
        QVERIFY(m_responder->shown().isEmpty());
        QCOMPARE(Session::userLevel(), 0);
    }

    void eachLevelLogsInWithItsRole_data()
    {
        // Qt Test calls a data function before init(), so the rows may use constants and static
        // functions but not m_database or m_module.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("role");
        QTest::newRow("0") << "SYSADM" << test::TestDatabase::firstAdminPassword() << 0
                           << "RDB$ADMIN";
        QTest::newRow("1") << kFull.name << kFull.password << 1 << "MANDROL_FULD_ADGANG";
        QTest::newRow("2") << kReader.name << kReader.password << 2 << "MANDROL_KUN_LAESE";
    }

    void eachLevelLogsInWithItsRole()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(int, level);
        QFETCH(QString, role);
        QVERIFY(logIn(name, password));
        QCOMPARE(Session::userLevel(), level);
        // Asked through the module's own transaction, so the answer is about the connection the
        // program works on, not about a new one. For kReader the row is LAESER and
        // MANDROL_KUN_LAESE; trimming removes padding from the server's values.
        fb::Statement current(m_module->IBTransaction1(),
                              "SELECT CURRENT_USER, CURRENT_ROLE FROM RDB$DATABASE");
        const QVariantList row = current.executeRow();
        QCOMPARE(row.at(0).toString().trimmed(), name);
        QCOMPARE(row.at(1).toString().trimmed(), role);
    }

    void aWrongPasswordEndsTheProgramWithTheLoginMessage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        // Four different causes must end in the same single message, so the text does not tell
        // whether the name exists. SYSDBA comes with its right password and is refused because it
        // has no row in BRUGERE.
        QTest::newRow("wrong password") << kFull.name << "forkert";
        QTest::newRow("unknown user") << "UKENDT"
                                      << "hvadsomhelst";
        QTest::newRow("owner without a level")
            << "SYSDBA" << test::TestServer::shared().ownerPassword();
        QTest::newRow("no password") << kFull.name << "";
    }

    void aWrongPasswordEndsTheProgramWithTheLoginMessage()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QVERIFY(!logIn(name, password));
        QCOMPARE(m_responder->shown().size(), 1);
        QCOMPARE(m_responder->last().title, QString("Login"));
        QCOMPARE(m_responder->last().text, kLoginRefused);
    }

    void aServerUserWithoutARowIsRefused()
    {
        // Removes the row and leaves the server user, so the password is still right but no level
        // can be found for it.
        asOwner([](fb::Transaction& transaction) {
            fb::Statement(transaction, "DELETE FROM BRUGERE WHERE BRUGERNAVN = ?")
                .execute({kFull.name});
        });
        QVERIFY(!logIn(kFull.name, kFull.password));
        QCOMPARE(m_responder->last().text, kLoginRefused);
    }

    // What a user may send by hand with the own name and password, whichever role is asked for.
    void theServerRefusesWhatTheLevelMayNotDo_data()
    {
        // Picks the user who connects: 1 is kFull and 2 is kReader. The role is given separately,
        // so a row can ask for one that the user does not hold.
        QTest::addColumn<int>("who"); // 1 or 2
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("allowed");
        const QString full = "MANDROL_FULD_ADGANG";
        const QString reader = "MANDROL_KUN_LAESE";
        QTest::newRow("2 reads members") << 2 << reader << "SELECT COUNT(*) FROM STAMKORT" << true;
        QTest::newRow("2 changes a member")
            << 2 << reader << "UPDATE STAMKORT SET EFTERNAVN = 'X'" << false;
        QTest::newRow("2 adds a code")
            << 2 << reader << "INSERT INTO GRAD (GRAD) VALUES ('X')" << false;
        QTest::newRow("2 changes settings")
            << 2 << reader << "UPDATE INDSTILLINGER SET KOMPAGNINR = 'X'" << false;
        QTest::newRow("2 raises its level")
            << 2 << reader << "UPDATE BRUGERE SET BRUGERNIVEAU = 0" << false;
        QTest::newRow("2 saves its criteria")
            << 2 << reader << "UPDATE KRITERIER SET KOEN = NULL" << true;
        // Allowed, although the same user may not change EFTERNAVN in the same table: what level 2
        // may do in STAMKORT differs by column.
        QTest::newRow("2 refreshes the units for a print")
            << 2 << reader << "UPDATE STAMKORT SET ENHED = ENHED" << true;
        QTest::newRow("2 fills a work table")
            << 2 << reader << "INSERT INTO UDSK_TELEFONLISTE (EFTERNAVN) VALUES ('X')" << true;
        // This row and the next ask for a role that LAESER has not been granted. Firebird still
        // lets the user in, but without the rights of that role, so it is the statement that
        // fails.
        QTest::newRow("2 as administrator") << 2 << "RDB$ADMIN"
                                            << "UPDATE BRUGERE SET BRUGERNIVEAU = 0" << false;
        QTest::newRow("2 as full access")
            << 2 << full << "UPDATE STAMKORT SET EFTERNAVN = 'X'" << false;
        QTest::newRow("1 changes a member")
            << 1 << full << "UPDATE STAMKORT SET EFTERNAVN = 'X'" << true;
        QTest::newRow("1 raises its level")
            << 1 << full << "UPDATE BRUGERE SET BRUGERNIVEAU = 0" << false;
        QTest::newRow("1 makes a server user")
            << 1 << full << "CREATE USER NYMAND PASSWORD 'x' USING PLUGIN Srp" << false;
        QTest::newRow("1 sets another's password")
            << 1 << full << "ALTER USER SYSADM PASSWORD 'x' USING PLUGIN Srp" << false;
        QTest::newRow("1 grants itself administrator")
            << 1 << full << "GRANT RDB$ADMIN TO FULDADGANG" << false;
        QTest::newRow("2 reads the change record")
            << 2 << reader << "SELECT COUNT(*) FROM AENDRINGSLOG" << true;
        QTest::newRow("1 rewrites the change record")
            << 1 << full << "UPDATE AENDRINGSFELT SET EFTER = 'X'" << false;
        QTest::newRow("1 erases the change record")
            << 1 << full << "DELETE FROM AENDRINGSLOG" << false;
        // Adding a member does leave entries in AENDRINGSLOG, as
        // changesAreSignedByTheUserTheServerChecked() shows, but a user may not insert one
        // directly.
        QTest::newRow("1 writes a change of its own")
            << 1 << full
            << "INSERT INTO AENDRINGSLOG (TIDSPUNKT, TABEL, HANDLING) VALUES ('NOW', 'X', 'R')"
            << false;
        QTest::newRow("1 reads the password store")
            << 1 << full << "SELECT COUNT(*) FROM PLG$SRP" << false;
    }

    void theServerRefusesWhatTheLevelMayNotDo()
    {
        QFETCH(int, who);
        QFETCH(QString, role);
        QFETCH(QString, sql);
        QFETCH(bool, allowed);
        // Connecting stands outside the try, so a refused login makes the test fail instead of
        // passing for a refused statement.
        auto attachment = fb::Attachment::connect(as(who == 1 ? kFull : kReader, role));
        fb::Transaction transaction(*attachment);
        bool done = true;
        try {
            fb::Statement(transaction, sql).execute();
            // The commit belongs inside the try: Firebird carries out user management such as
            // CREATE USER at commit, so the refusal may first come here.
            transaction.commit();
        } catch (const fb::DbError&) {
            done = false;
        }
        QCOMPARE(done, allowed);
        // Shows that no level was raised, whatever the statement reported. The rows besides SYSADM
        // hold 1 and 2, so the minimum is 1; had SET BRUGERNIVEAU = 0 gone through, it would be 0.
        QCOMPARE(
            committed("SELECT MIN(BRUGERNIVEAU) FROM BRUGERE WHERE BRUGERNAVN <> 'SYSADM'").toInt(),
            1);
        QVERIFY(!serverHas("NYMAND"));
    }

    // The users are the database's own: they reach no other database on the server.
    void aUserReachesNoOtherDatabase()
    {
        test::TestDatabase other;
        fb::ConnectionParams params = as(kFull);
        // Name and password stay valid and just the location changes, so a refusal can come from
        // the other database alone.
        params.location = other.params().location;
        QVERIFY_THROWS_EXCEPTION(fb::DbError, fb::Attachment::connect(params));
        // SYSADM is administrator in its own database, yet that must not open the server's
        // security database.
        params.user = "SYSADM";
        params.password = test::TestDatabase::firstAdminPassword();
        params.location = test::TestServer::shared().params("security.fdb").location;
        QVERIFY_THROWS_EXCEPTION(fb::DbError, fb::Attachment::connect(params));
    }

    void changesAreSignedByTheUserTheServerChecked()
    {
        QVERIFY(logIn(kFull.name, kFull.password));
        fb::Transaction& transaction = m_module->IBTransaction1();
        // A name set by hand does not sign the change.
        fb::Statement(transaction, "SELECT RDB$SET_CONTEXT('USER_SESSION', 'MANDROL_USER', "
                                   "'SYSADM') FROM RDB$DATABASE")
            .executeScalar();
        // RETURNING hands back the key of the new member, by which the signatures are looked up
        // below.
        const int member =
            fb::Statement(transaction,
                          "INSERT INTO STAMKORT (EFTERNAVN) VALUES ('Signeret') RETURNING PERSONID")
                .executeScalar()
                .toInt();
        // Without this commit the row would be invisible to committed(), which reads outside this
        // transaction.
        m_module->commitRetaining();
        QCOMPARE(committed("SELECT OPRETTETAF FROM STAMKORT WHERE PERSONID = ?", {member}),
                 QVariant(kFull.name));
        QCOMPARE(committed("SELECT RETTETAF FROM STAMKORT WHERE PERSONID = ?", {member}),
                 QVariant(kFull.name));
        // LIST(DISTINCT ...) joins the different signers with commas. The comparison therefore
        // holds only if all log rows of this member carry FULDADGANG; a second signer would
        // lengthen the string.
        QCOMPARE(committed("SELECT LIST(DISTINCT BRUGER) FROM AENDRINGSLOG WHERE PERSONID = ?",
                           {member}),
                 QVariant(kFull.name));
    }

    // Creating, changing the level, changing the password and deleting: the server's user and
    // role follow the row, committed together.
    void userAdministrationKeepsTheServerInStep()
    {
        QVERIFY(logIn("SYSADM", test::TestDatabase::firstAdminPassword()));
        QVERIFY(openUsers());
        button("BitBtnOPRET")->click();
        QTest::keyClicks(m_window->findChild<QWidget*>("dbeBRUGERNAVN"), "nymand");
        QTest::keyClicks(passwordEntry(), "Ny-kode1");
        // Emitting activated() stands in for the user's choice in the list. Index and level agree
        // here: 2 gives MANDROL_KUN_LAESE, and 1 further down gives MANDROL_FULD_ADGANG.
        emit m_window->findChild<DbListCombo*>("dbicBRUGERNIVEAU")->activated(2);
        save();
        QVERIFY2(m_responder->shown().isEmpty(), qPrintable(m_responder->last().text));
        // Typed in small letters, the name is found in capitals both on the server and in the row.
        QVERIFY(serverHas("NYMAND") && rowOf("NYMAND"));
        QCOMPARE(roleOf("NYMAND"), QString("MANDROL_KUN_LAESE"));
        // The password goes to the server alone; the column in BRUGERE stays null.
        QVERIFY(
            committed("SELECT BRUGERPASSWORD FROM BRUGERE WHERE BRUGERNAVN = 'NYMAND'").isNull());
        const User nymand{"NYMAND", "Ny-kode1", 2};
        QVERIFY(canConnect(nymand));

        choose("NYMAND");
        emit m_window->findChild<DbListCombo*>("dbicBRUGERNIVEAU")->activated(1);
        save();
        QCOMPARE(roleOf("NYMAND"), QString("MANDROL_FULD_ADGANG"));
        QCOMPARE(committed("SELECT BRUGERNIVEAU FROM BRUGERE WHERE BRUGERNAVN = 'NYMAND'"),
                 QVariant(1));

        choose("NYMAND");
        QTest::keyClicks(passwordEntry(), "Andet-kode2");
        save();
        QVERIFY2(m_responder->shown().isEmpty(), qPrintable(m_responder->last().text));
        // Both sides are needed: the old password must stop working and the new one must work. The
        // level in the second user has no influence on the connection.
        QVERIFY(!canConnect(nymand));
        QVERIFY(canConnect({"NYMAND", "Andet-kode2", 1}));

        choose("NYMAND");
        // The answer has to be ready before the click, because the question is asked while click()
        // is still running.
        m_responder->answer(QMessageBox::Yes);
        button("BitBtnSLET")->click();
        QVERIFY(!serverHas("NYMAND"));
        QVERIFY(!rowOf("NYMAND"));
        QVERIFY(roleOf("NYMAND").isEmpty());
    }

    // The server refuses the user (a name it has already): the row is not saved either.
    void aFailedServerStepLeavesNoRow()
    {
        // Made without a BRUGERE row, so the window cannot see that the name is taken and the
        // conflict first shows on the server.
        asOwner([](fb::Transaction& transaction) {
            ServerUsers::create(transaction, "OPTAGET", "Gammel-kode1", 2);
        });
        QVERIFY(logIn("SYSADM", test::TestDatabase::firstAdminPassword()));
        QVERIFY(openUsers());
        button("BitBtnOPRET")->click();
        QTest::keyClicks(m_window->findChild<QWidget*>("dbeBRUGERNAVN"), "optaget");
        QTest::keyClicks(passwordEntry(), "Ny-kode1");
        emit m_window->findChild<DbListCombo*>("dbicBRUGERNIVEAU")->activated(0);
        save();
        QCOMPARE(m_responder->shown().size(), 1);
        // The new row is still being entered after the message. Cancelling and then committing
        // shows that nothing of it was waiting in the transaction.
        QCOMPARE(users()->state(), DatasetState::Insert);
        users()->cancel();
        m_module->commitRetaining();
        QVERIFY(!rowOf("OPTAGET"));
        // Level 0 was chosen for the new row, so an unchanged role and the old password still
        // working prove that the existing user was not altered.
        QCOMPARE(roleOf("OPTAGET"), QString("MANDROL_KUN_LAESE"));
        QVERIFY(canConnect({"OPTAGET", "Gammel-kode1", 2}));
    }

    void aUserChangesTheOwnPasswordThroughTheServer()
    {
        QVERIFY(logIn(kReader.name, kReader.password));
        QVERIFY(openUsers());
        // The table holds SYSADM, FULDADGANG and LAESER, but a reader sees one row, the own one.
        // That is why no choose() is needed before typing.
        QCOMPARE(users()->rowCount(), 1);
        QTest::keyClicks(passwordEntry(), "Ny-laeser1");
        save();
        QVERIFY2(m_responder->shown().isEmpty(), qPrintable(m_responder->last().text));
        QVERIFY(!canConnect(kReader));
        QVERIFY(canConnect({kReader.name, "Ny-laeser1", 2}));
        QCOMPARE(committed("SELECT BRUGERNIVEAU FROM BRUGERE WHERE BRUGERNAVN = ?", {kReader.name}),
                 QVariant(2));
    }

    // A configuration from before still holds SYSDBA's password: it is not used, and the
    // program says so.
    void anOldConfigurationIsNamed()
    {
        ConfigFile config(m_ini);
        config.setDatabaseUser("SYSDBA");
        QVERIFY(config.setDatabasePassword(test::TestServer::shared().ownerPassword()));
        // Must be saved before logIn(), which reads the file again from disk.
        QVERIFY(config.save());
        QVERIFY(logIn(kFull.name, kFull.password));
        QCOMPARE(m_responder->shown().size(), 1);
        QVERIFY(m_responder->last().text.contains("De bruges ikke længere"));
        // Level 1 belongs to FULDADGANG. SYSDBA has no level, so the login did not go by the name
        // in the file.
        QCOMPARE(Session::userLevel(), 1);
    }
};

// The .moc file is included below because the Q_OBJECT class is declared in a source file and not
// in a header.
MANDROL_TEST(ServerAccessTest)
#include "ServerAccessTest.moc"
