#include "common/ScriptedResponder.h"
#include "common/TestDataModule.h"
#include "common/TestRunner.h"
#include "common/TestServer.h"

#include "data/ConfigFile.h"
#include "data/DataProtection.h"
#include "data/Dataset.h"
#include "data/IniFile.h"
#include "data/PasswordHash.h"
#include "data/TdmMandrol.h"
#include "data/fb/Attachment.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace mandrol;

namespace
{

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

QString toolPath()
{
    return QCoreApplication::applicationDirPath() + "/../tools/mandrol-admin";
}

// Runs the built tool as an administrator would, with the given standard input.
Outcome runAdmin(const QStringList& arguments, const QByteArray& input = {},
                 const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(toolPath(), arguments);
    tool.write(input);
    tool.closeWriteChannel();
    if (!tool.waitForFinished(60000))
        return {};
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            QString::fromUtf8(tool.readAllStandardOutput()),
            QString::fromUtf8(tool.readAllStandardError())};
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int countRows(const fb::ConnectionParams& params, const QString& table)
{
    auto attachment = fb::Attachment::connect(params);
    fb::Transaction transaction(*attachment);
    return fb::Statement(transaction, "SELECT COUNT(*) FROM " + table).executeScalar().toInt();
}

} // namespace

class MandrolAdminTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    QString file(const QString& name) const { return m_dir->filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY2(QFile::exists(toolPath()), "build the target mandrol-admin before these tests");
    }

    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void createDatabase_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("withMembers");
        QTest::newRow("empty") << QStringList() << false;
        QTest::newRow("sample company") << QStringList{"--sample"} << true;
    }

    void createDatabase()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, withMembers);
        const QString database = file("ny/mandrol.fdb");

        const Outcome outcome = runAdmin(QStringList{"create-database", database} + options);

        QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.err));
        const fb::ConnectionParams params{database, "SYSDBA", {}};
        QCOMPARE(countRows(params, "BRUGERE"), 0);
        QCOMPARE(countRows(params, "STAMKORT") > 0, withMembers);
        QCOMPARE(countRows(params, "POSTNR") > 0, withMembers);
    }

    void createDatabaseNeverReplacesAFile()
    {
        const QString database = file("mandrol.fdb");
        QFile existing(database);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("vigtige data");
        existing.close();

        const Outcome outcome = runAdmin({"create-database", database});

        QCOMPARE(outcome.exitCode, 1);
        QVERIFY2(outcome.err.contains("findes allerede"), qPrintable(outcome.err));
        QCOMPARE(contentsOf(database), QByteArray("vigtige data"));
    }

    void createDatabaseOnAServer()
    {
        const QString reason = test::TestServer::unavailableReason();
        if (!reason.isEmpty())
            QSKIP(qPrintable("no Firebird server here: " + reason));
        const test::TestServer server;
        const fb::ConnectionParams params = server.params(file("served.fdb"));
        const QStringList arguments{"create-database", params.location, "--password-stdin"};

        const Outcome withoutPassword = runAdmin({"create-database", params.location});
        const Outcome created = runAdmin(arguments, params.password.toUtf8() + "\n");
        const Outcome again = runAdmin(arguments, params.password.toUtf8() + "\n");

        QCOMPARE(withoutPassword.exitCode, 1);
        QVERIFY2(withoutPassword.err.contains("--password-stdin"), qPrintable(withoutPassword.err));
        QVERIFY2(created.exitCode == 0, qPrintable(created.err));
        QCOMPARE(again.exitCode, 1);
        QVERIFY2(again.err.contains("File exists"), qPrintable(again.err));
        QCOMPARE(countRows(params, "BRUGERE"), 0);
    }

    void protectGivesAValueOnlyTheKeyOpens()
    {
        const QString ini = file("konfig/MANDROL.ini");
        const QString keyFile = DataProtection::keyFilePathFor(ini);

        const Outcome first = runAdmin({"protect", "--ini", ini}, "Hemmeligt ord\n");
        const QByteArray key = contentsOf(keyFile);
        const Outcome second = runAdmin({"protect", "--ini", ini}, "Hemmeligt ord\r\n");

        QCOMPARE(first.exitCode, 0);
        QCOMPARE(second.exitCode, 0);
        QCOMPARE(contentsOf(keyFile), key);
        const QString value = first.out.trimmed();
        QVERIFY(DataProtection::isProtected(value));
        QVERIFY(!first.out.contains("Hemmeligt") && !first.err.contains("Hemmeligt"));
        QVERIFY(value != second.out.trimmed());
        DataProtection protection(keyFile);
        QCOMPARE(protection.unprotect(value), std::optional<QString>("Hemmeligt ord"));
        QCOMPARE(protection.unprotect(second.out.trimmed()),
                 std::optional<QString>("Hemmeligt ord"));
    }

    void protectUsesTheConfigurationNamedByMandrolIni()
    {
        const QString ini = file("MANDROL.ini");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(ConfigFile::EnvironmentVariable, ini);

        const Outcome outcome = runAdmin({"protect"}, "x\n", environment);

        QCOMPARE(outcome.exitCode, 0);
        QVERIFY(QFile::exists(DataProtection::keyFilePathFor(ini)));
    }

    void protectRefusesAnEmptySecret()
    {
        const QString ini = file("MANDROL.ini");

        const Outcome outcome = runAdmin({"protect", "--ini", ini}, "\n");

        QCOMPARE(outcome.exitCode, 1);
        QVERIFY(outcome.out.isEmpty());
        QVERIFY(!QFile::exists(DataProtection::keyFilePathFor(ini)));
    }

    void initConfigWritesProtectedPasswordsAndShowsTheFirstOnce()
    {
        const QString ini = file("MANDROL.ini");
        QDir::setCurrent(m_dir->path());

        const Outcome outcome =
            runAdmin({"init-config", "--ini", ini, "--database", "data/mandrol.fdb"});

        QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.err));
        const auto shown = QRegularExpression("adgangskode (\\S+)").match(outcome.out);
        QVERIFY2(shown.hasMatch(), qPrintable(outcome.out));
        const QString firstPassword = shown.captured(1);
        QVERIFY(firstPassword.size() >= 12);
        ConfigFile config(ini);
        QCOMPARE(config.databaseName(), file("data/mandrol.fdb"));
        QCOMPARE(config.databaseUser(), QString("SYSDBA"));
        QVERIFY(!config.databasePassword().value_or(QString()).isEmpty());
        QCOMPARE(config.firstAdminPassword(), std::optional<QString>(firstPassword));
        QVERIFY(!contentsOf(ini).contains(firstPassword.toUtf8()));
    }

    void initConfigNeverReplacesAConfiguration()
    {
        const QString ini = file("MANDROL.ini");
        QVERIFY(runAdmin({"init-config", "--ini", ini, "--database", file("a.fdb")}).exitCode == 0);
        const QByteArray before = contentsOf(ini);

        const Outcome again = runAdmin({"init-config", "--ini", ini, "--database", file("b.fdb")});

        QCOMPARE(again.exitCode, 1);
        QVERIFY2(again.err.contains("findes allerede"), qPrintable(again.err));
        QCOMPARE(contentsOf(ini), before);
    }

    void initConfigForAServerTakesTheRealPassword()
    {
        const QString ini = file("MANDROL.ini");
        const QStringList arguments{
            "init-config", "--ini",  ini, "--database", "server:/data/mandrol.fdb",
            "--user",      "MANDROL"};

        const Outcome refused = runAdmin(arguments);
        QCOMPARE(refused.exitCode, 1);
        QVERIFY(!QFile::exists(ini));

        const Outcome outcome = runAdmin(arguments + QStringList{"--password-stdin"}, "Dåse42\n");
        QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.err));
        ConfigFile config(ini);
        QCOMPARE(config.databaseName(), QString("server:/data/mandrol.fdb"));
        QCOMPARE(config.databaseUser(), QString("MANDROL"));
        QCOMPARE(config.databasePassword(), std::optional<QString>("Dåse42"));
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("no command") << QStringList() << "Angiv en kommando.";
        QTest::newRow("unknown command")
            << QStringList{"drop-database", "x.fdb"} << "Ukendt kommando: drop-database";
        QTest::newRow("unknown option")
            << QStringList{"create-database", "x.fdb", "--bogus"} << "Ukendt tilvalg: --bogus.";
        QTest::newRow("unknown option, one dash")
            << QStringList{"create-database", "x.fdb", "-bogus"} << "Ukendt tilvalg: --bogus.";
        QTest::newRow("option without its value")
            << QStringList{"protect", "--ini"} << "Tilvalget --ini skal have en værdi.";
        QTest::newRow("value to a switch") << QStringList{"create-database", "x.fdb", "--sample=ja"}
                                           << "Tilvalget --sample tager ingen værdi.";
        QTest::newRow("option of another command")
            << QStringList{"protect", "--sample"} << "Tilvalget --sample hører ikke til";
        QTest::newRow("no location")
            << QStringList{"create-database"} << "Angiv databasens placering.";
        QTest::newRow("two locations")
            << QStringList{"create-database", "a.fdb", "b.fdb"}
            << "For mange argumenter: b.fdb. Kommandoen tager kun databasens placering.";
        QTest::newRow("argument to a command without")
            << QStringList{"set-first-password", "x.ini"}
            << "For mange argumenter: x.ini. Kommandoen tager ingen argumenter.";
        QTest::newRow("no database")
            << QStringList{"init-config", "--ini", "x.ini"} << "Angiv databasen med --database.";
    }

    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QDir::setCurrent(m_dir->path());

        const Outcome outcome = runAdmin(arguments);

        QCOMPARE(outcome.exitCode, 2);
        QVERIFY2(outcome.err.startsWith("mandrol-admin: " + message), qPrintable(outcome.err));
        QVERIFY2(outcome.err.contains("mandrol-admin --help"), qPrintable(outcome.err));
        QVERIFY(QDir(m_dir->path()).isEmpty());
    }

    // A database without users and a configuration without FoersteAdgangskode: the start
    // names a command, and that command makes the next start create SYSADM.
    void theMissingFirstPasswordIsSetWithTheCommandTheProgramNames()
    {
        test::TestDatabase database;
        const QString ini = test::TestDataModule::writeConfig(m_dir->path(), database.path());
        const ConfigFile original(ini);
        ConfigFile config(ini);
        config.ini().eraseSection("Database");
        config.setDatabaseName(original.databaseName());
        config.setDatabaseUser(original.databaseUser());
        QVERIFY(config.setDatabasePassword(*original.databasePassword()));
        config.ini().writeInteger("Hovedmenu", "Top", 7);
        QVERIFY(config.save());

        test::ScriptedResponder responder;
        {
            TdmMandrol module;
            QCOMPARE(module.create(ConfigFile(ini)), TdmMandrol::StartResult::Started);
            QCOMPARE(module.taBRUGERE->rowCount(), 0);
        }
        QCOMPARE(responder.shown().size(), 1);
        const QString text = responder.last().text;
        QCOMPARE(text.count("FoersteAdgangskode"), 1);
        const auto named =
            QRegularExpression("mandrol-admin (set-first-password --ini \\S+)").match(text);
        QVERIFY2(named.hasMatch(), qPrintable(text));

        const Outcome outcome = runAdmin(named.captured(1).split(' '));

        QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.err));
        const auto shown = QRegularExpression("adgangskode (\\S+)").match(outcome.out);
        QVERIFY2(shown.hasMatch(), qPrintable(outcome.out));
        QVERIFY(!contentsOf(ini).contains(shown.captured(1).toUtf8()));
        QCOMPARE(IniFile(ini).readInteger("Hovedmenu", "Top", 0), 7);
        TdmMandrol module;
        QCOMPARE(module.create(ConfigFile(ini)), TdmMandrol::StartResult::Started);
        QCOMPARE(module.taBRUGERE->rowCount(), 1);
        QVERIFY(PasswordHash::check(shown.captured(1), module.taBRUGERE->text("BRUGERPASSWORD"))
                    .matches);
        QCOMPARE(responder.shown().size(), 1);
    }

    void setFirstPasswordNeedsAnExistingConfiguration()
    {
        const QString ini = file("MANDROL.ini");

        const Outcome outcome = runAdmin({"set-first-password", "--ini", ini});

        QCOMPARE(outcome.exitCode, 1);
        QVERIFY2(outcome.err.contains("init-config"), qPrintable(outcome.err));
        QVERIFY(!QFile::exists(ini));
    }
};

MANDROL_TEST(MandrolAdminTest)
#include "MandrolAdminTest.moc"
