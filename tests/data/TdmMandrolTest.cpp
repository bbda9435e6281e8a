/*
 * Starts the data module against test databases and checks what a user would meet: the first
 * administrator, the start-up messages, the errors for a bad configuration, the question before a
 * user is deleted, and the name that signs a new row. Tests that need a started module take it
 * from TestDataModule, while those about the start itself call create() on their own TdmMandrol. A
 * ScriptedResponder stands in for the message boxes: it records what was shown and gives answers
 * set beforehand. Several expectations differ when the tests run against a server, where the
 * tables open at the login and not in create().
 */
#include "common/ScriptedResponder.h"
#include "common/TestDataModule.h"
#include "common/TestRunner.h"

#include "data/ConfigFile.h"
#include "data/Dataset.h"
#include "data/PasswordHash.h"
#include "data/fb/Statement.h"

#include <QSignalSpy>
#include <QTest>

using namespace mandrol;

class TdmMandrolTest : public QObject
{
    Q_OBJECT

    static QVariantList users(fb::Transaction& transaction)
    {
        // Reads through the caller's transaction, so rows that are not yet committed are included.
        fb::Statement statement(transaction, "SELECT BRUGERNAVN, BRUGERNIVEAU, BRUGERPASSWORD "
                                             "FROM BRUGERE");
        statement.execute();
        QVariantList rows;
        // Each row is wrapped in a QVariant of its own. Appending the bare QVariantList would add
        // its three values to the outer list one by one, and rows.size() would no longer count
        // users.
        while (statement.next())
            rows.append(
                QVariant(QVariantList{statement.value(0), statement.value(1), statement.value(2)}));
        return rows;
    }

private slots:
    void firstStartMakesOneAdministratorAndTheSecondNobody()
    {
        // The administrator tested here is the one the program makes itself, which does not happen
        // on a served database.
        if (test::TestDatabase::serverMode())
            QSKIP("a served database gets SYSADM from mandrol-admin prepare-server");
        test::TestDataModule first;
        QStringList statuses;
        const QVariantList rows = users(first.transaction());
        QCOMPARE(rows.size(), 1);
        const QVariantList sysadm = rows.first().toList();
        QCOMPARE(sysadm.at(0).toString(), QString("SYSADM"));
        QCOMPARE(sysadm.at(1).toInt(), 0);
        // The stored value is a hash with its scheme in front, not the password. The next check
        // proves that it belongs to the first administrator's password.
        QVERIFY(sysadm.at(2).toString().startsWith("$pbkdf2-sha256$"));
        QVERIFY(
            PasswordHash::check(test::TestDataModule::firstAdminPassword(), sysadm.at(2).toString())
                .matches);
        // The values the database filled in were read back.
        QVERIFY(first.module().taBRUGERE->value("BRUGERID").toInt() > 0);
        QVERIFY(first.module().taBRUGERE->value("BRUGEROPRETTETDEN").toDateTime().isValid());
        QCOMPARE(first.module().startupStatus(), QString("Databasen er startet!"));

        // The second module has its own transaction and can see the administrator only after this
        // commit. Without it the second start would not be tested against a table that already has
        // a user.
        first.module().commit();
        TdmMandrol second;
        QCOMPARE(second.create(ConfigFile()), TdmMandrol::StartResult::Started);
        QCOMPARE(users(second.IBTransaction1()).size(), 1);
    }

    void startupStatusesInOrder()
    {
        test::TestDatabase database;
        QTemporaryDir folder;
        // ConfigFile() without a path finds its file through this variable, so it must be set
        // before create() is called.
        qputenv(ConfigFile::EnvironmentVariable,
                test::TestDataModule::writeConfig(folder.path(), database.path()).toUtf8());
        test::ScriptedResponder responder;
        TdmMandrol module;
        // The spy has to be connected before create(), which sends its statuses while it runs.
        QSignalSpy statuses(&module, &TdmMandrol::startupStatusChanged);
        QCOMPARE(module.create(ConfigFile()), TdmMandrol::StartResult::Started);
        int level = 0;
        if (module.awaitsServerLogin()) // on a server the login opens the tables
            QCOMPARE(
                module.logInToServer("SYSADM", test::TestDatabase::firstAdminPassword(), &level),
                TdmMandrol::ServerLogin::Accepted);
        QStringList texts;
        for (const auto& signal : statuses)
            texts.append(signal.first().toString());
        // On a server the tables open at the login, after the start-up itself has ended.
        if (module.isOnServer())
            texts.removeAt(texts.indexOf("Databasen er startet!"));
        // The whole list is compared, so a table that is added, dropped or opened in another order
        // fails here. On a server the closing text comes twice: indexOf takes away the first, sent
        // at the end of create(), and the one sent after the login stays last.
        QCOMPARE(texts,
                 (QStringList{
                     "Database åbnes...", "Database åbnet.", "Åbner tabellen FUNKOVER...",
                     "Åbner tabellen TILAFG...", "Åbner tabellen INDSTILLINGER...",
                     "Åbner tabellen KRITERIER...", "Åbner tabellen UDSK_ALARMERINGSPLAN...",
                     "Åbner tabellen UDSK_TELEFONLISTE...", "Åbner tabellen UDSK_VABENLISTE...",
                     "Åbner tabellen UDSK_UDDANNELSESOVERSIGT...",
                     "Åbner tabellen UDSK_VABENOPBKONTROL...", "Åbner tabellen UDSK_UDRUSTNING...",
                     "Åbner tabellen BRUGERE...", "Databasen er startet!"}));
        QVERIFY(responder.shown().isEmpty());
        qunsetenv(ConfigFile::EnvironmentVariable);
    }

    void configurationProblems_data()
    {
        QTest::addColumn<QString>("ini");
        // The enum is carried as an int, which QFETCH can read without a registered type.
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("fragment");
        // The fragment is looked for with contains(), so it can stop at "i " and leave the rest of
        // the message open. This is the one row with a title and a result of its own.
        QTest::newRow("no Database section")
            << "[Hovedmenu]\nTop=0\n"
            << int(TdmMandrol::StartResult::NoDatabaseNamed) << "Alvorlig fejl!"
            << "Der er ikke angivet nogen database,\r\nog derfor afsluttes programmet.\r\n\r\n"
               "Databasen angives med programmet\r\nmandrol-admin (mandrol-admin init-config) i ";
        QTest::newRow("database missing")
            << "[Database]\nNavn=/findes/ikke/mandrol.fdb\nBruger=SYSDBA\n"
            << int(TdmMandrol::StartResult::Failed) << "Fejl"
            << "/findes/ikke/mandrol.fdb";
        // The message has to name the key that is absent, here Bruger.
        QTest::newRow("no user") << "[Database]\nNavn=/tmp/x.fdb\n"
                                 << int(TdmMandrol::StartResult::Failed) << "Fejl"
                                 << "Bruger";
        // The key Adgangskode is present and that alone makes the start fail. The message names
        // the key but must not repeat its value, which is checked below.
        QTest::newRow("plain password")
            << "[Database]\nNavn=/tmp/x.fdb\nBruger=SYSDBA\nAdgangskode=hemmelig\n"
            << int(TdmMandrol::StartResult::Failed) << "Fejl"
            << "Adgangskode";
    }

    void configurationProblems()
    {
        QFETCH(QString, ini);
        QFETCH(int, result);
        QFETCH(QString, title);
        QFETCH(QString, fragment);
        QTemporaryDir folder;
        const QString path = folder.filePath("MANDROL.ini");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ini.toUtf8());
        // Closing writes the buffered text to disk before ConfigFile reads it.
        file.close();
        test::ScriptedResponder responder;
        TdmMandrol module;
        QCOMPARE(int(module.create(ConfigFile(path))), result);
        // One problem gives one message, not a chain of them.
        QCOMPARE(responder.shown().size(), 1);
        QCOMPARE(responder.last().title, title);
        QCOMPARE(responder.last().icon, QMessageBox::Critical);
        QVERIFY2(responder.last().text.contains(fragment), qPrintable(responder.last().text));
        QVERIFY(!responder.last().text.contains("hemmelig"));
        // No row expects Started, so in practice every row must end without a connection.
        QVERIFY(!module.isConnected() || result == int(TdmMandrol::StartResult::Started));
    }

    void deletionQuestionOfTheUserTable()
    {
        test::TestDataModule data;
        Dataset* brugere = data.module().taBRUGERE;

        brugere->setValue("BRUGERNIVEAU", 1); // editing: delete only cancels, nothing asked
        // The pending edit is undone and the row stays: BRUGERNIVEAU goes back from 1 to the
        // stored 0.
        QVERIFY(!brugere->remove());
        QCOMPARE(brugere->state(), DatasetState::Browse);
        QCOMPARE(brugere->value("BRUGERNIVEAU").toInt(), 0);
        QVERIFY(data.responder().shown().isEmpty());

        // The answer must be given before remove(), which asks and reads it in the same call.
        data.responder().answer(QMessageBox::No);
        QVERIFY(!brugere->remove());
        QCOMPARE(brugere->rowCount(), 1);
        // A count of 1 also shows that the cancelled edit above asked nothing.
        QCOMPARE(data.responder().shown().size(), 1);
        const Message asked = data.responder().last();
        QCOMPARE(asked.title, QString("Slet post"));
        QCOMPARE(asked.text, QString("Skal brugeren slettes?\r\nHandlingen kan ikke fortrydes."));
        QCOMPARE(asked.icon, QMessageBox::Question);
        QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);

        // After a Yes even the last user can go, which leaves the table empty.
        data.responder().answer(QMessageBox::Yes);
        QVERIFY(brugere->remove());
        QCOMPARE(brugere->rowCount(), 0);
    }

    void auditColumnsNameTheProgramUser()
    {
        test::TestDataModule data;
        // Must come before the insert, since the row is signed when it is inserted. The name has
        // ten characters and is compared whole, so a narrower column would fail the test.
        data.module().setProgramUser("KIRSTENSEN");
        // OPRETTETAF is not named here, so its value comes from the database.
        fb::Statement(data.transaction(), "INSERT INTO VABEN (VABENTYPE) VALUES ('GV M/95')")
            .execute();
        const QString who =
            fb::Statement(data.transaction(),
                          "SELECT OPRETTETAF FROM VABEN WHERE VABENTYPE = 'GV M/95'")
                .executeScalar()
                .toString();
        // On a server the user the server checked signs, whatever the program says.
        QCOMPARE(who, QString(test::TestDatabase::serverMode() ? "SYSADM" : "KIRSTENSEN"));
    }
};

MANDROL_TEST(TdmMandrolTest)
#include "TdmMandrolTest.moc"
