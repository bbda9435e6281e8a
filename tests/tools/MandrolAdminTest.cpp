/*
 * Runs the built mandrol-admin as a separate process and judges it by its exit code, its two
 * output streams and the files and databases it leaves behind. runAdmin starts the tool and
 * returns an Outcome; countRows, everyRow and contentsOf then look at the result from the test's
 * own process. Each test works in a fresh temporary folder made by init(). The order inside a test
 * matters: the embedded engine lets one process open a database file, so a test lets go of its own
 * attachment before the tool runs, unless the refusal is what it tests. Tests that need a Firebird
 * server or a scratch drive skip themselves where there is none.
 */
#include "common/ScratchDrive.h"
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
#include "data/fb/DbError.h"
#include "data/fb/EngineLockFolder.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace mandrol;

namespace
{

// What one run of the tool gave. An exitCode of -1 means there was no ordinary exit: the tool did
// not start, ran out of time or crashed. The tests expect 0 for success, 1 for a refused or failed
// operation and 2 for a wrong command line, so -1 fails every such comparison.
struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

// Built from the folder of the test program, not from the current folder, because some tests
// change the current folder with QDir::setCurrent before they run the tool.
QString toolPath()
{
    return QCoreApplication::applicationDirPath() + "/../tools/mandrol-admin";
}

// Runs the built tool as an administrator would, with the given standard input.
Outcome runAdmin(const QStringList& arguments, const QByteArray& input = {},
                 const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    // A local object on purpose: if the wait below gives up, its destructor kills the tool, so no
    // process is left holding a database of the test.
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(toolPath(), arguments);
    tool.write(input);
    // Ends the tool's standard input once the given bytes are written. Without it a tool that
    // reads to the end of its input would wait until the time limit; with an empty input it meets
    // the end at once.
    tool.closeWriteChannel();
    // False after 60 seconds and also when the tool could not be started. Both give the default
    // Outcome, with -1 and no output.
    if (!tool.waitForFinished(60000))
        return {};
    // QProcess::exitCode() means something only after a normal exit, so a crash is turned into -1.
    // The output written before the crash is kept, for the failure message.
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            QString::fromUtf8(tool.readAllStandardOutput()),
            QString::fromUtf8(tool.readAllStandardError())};
}

// A missing file and an empty file both read as an empty array, so the tests that need a file to
// be absent ask QFile::exists instead.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opens an attachment of its own for each call, so it sees what is committed at that moment. The
// table name is joined into the text because SQL takes no parameter in that place; callers pass
// fixed names.
int countRows(const fb::ConnectionParams& params, const QString& table)
{
    auto attachment = fb::Attachment::connect(params);
    fb::Transaction transaction(*attachment);
    return fb::Statement(transaction, "SELECT COUNT(*) FROM " + table).executeScalar().toInt();
}

// Every row of every table of the schema, each row as one line of its column values (pictures
// and other binary values in hex), sorted, so that two databases compare table by table.
QMap<QString, QStringList> everyRow(const fb::ConnectionParams& params)
{
    auto attachment = fb::Attachment::connect(params);
    fb::Transaction transaction(*attachment);
    // System flag 0 leaves out the engine's own tables, and a null RDB$VIEW_BLR leaves out views,
    // whose rows would repeat those of the tables. TRIM removes the blanks that pad the
    // fixed-width name column, which would otherwise end up in the map's keys.
    fb::Statement tables(transaction, "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                      "WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL");
    tables.execute();
    QMap<QString, QStringList> contents;
    while (tables.next()) {
        const QString table = tables.value(0).toString();
        fb::Statement rows(transaction, "SELECT * FROM " + table);
        rows.execute();
        // The lookup adds the table even if it has no rows, so an empty table shows up with an
        // empty list and differs from a table that is missing altogether.
        QStringList& lines = contents[table];
        while (rows.next()) {
            QStringList values;
            for (int column = 0; column < rows.columnCount(); ++column) {
                const fb::Value value = rows.value(column);
                // Null gets a mark of its own, so it does not compare equal to an empty text.
                // Bytes become hex because decoding them as text could make different pictures
                // look alike: the bytes FF D8 give "ffd8". Date-times keep their milliseconds, so
                // a small shift in a restored copy is noticed.
                values.append(value.isNull() ? QStringLiteral("<null>")
                              : value.typeId() == QMetaType::QByteArray
                                  ? QString::fromLatin1(value.toByteArray().toHex())
                              : value.typeId() == QMetaType::QDateTime
                                  ? value.toDateTime().toString(Qt::ISODateWithMs)
                                  : value.toString());
            }
            lines.append(values.join(QStringLiteral(" | ")));
        }
        // The SELECT has no ORDER BY, so the engine promises no order, and a restored database may
        // store its rows differently. Equal rows stay as separate lines, so a lost duplicate still
        // shows.
        lines.sort();
    }
    return contents;
}

// Draws the picture by formula, so that each call gives the same bytes: fillWithMembers stores
// them, and backupAndRestoreKeepEveryRow calls again to look for them in the database. The pixel
// at x 300, y 10, for example, gets red 44, green 10 and blue 184 (3000 modulo 256).
QByteArray jpegPicture()
{
    QImage image(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    return bytes;
}

// The sample company, and a member with an identity photo and a memo longer than one blob
// segment.
void fillWithMembers(const test::TestDatabase& database)
{
    // The script comes first, since the UPDATE below needs members in STAMKORT to change.
    database.runScript(test::TestDatabase::sampleCompanyFile());
    auto attachment = database.connect();
    fb::Transaction transaction(*attachment);
    // MIN(PERSONID) picks one existing member without relying on a fixed number. The memo line has
    // 26 characters, so 3000 of them make 78,000, more than the 65,535 bytes one blob segment can
    // hold in any encoding. The Danish letters also show whether the character set survives a
    // copy.
    fb::Statement(transaction, "UPDATE STAMKORT SET IDBILLEDE = ?, BEMARKNING = ? "
                               "WHERE PERSONID = (SELECT MIN(PERSONID) FROM STAMKORT)")
        .execute({jpegPicture(), QString("Købt ny uniform; æøå ÆØÅ.\n").repeated(3000)});
    // Needed before the tool or another attachment can see the picture and the memo; uncommitted
    // changes are visible to this transaction alone.
    transaction.commit();
}

// As an ordinary start: no lock folder named.
QProcessEnvironment withoutLockFolder(const QString& ini)
{
    // Starts from the full system environment, so that libraries and paths are still found, and
    // then takes the lock folder variable out, as the test run itself may have it set. The
    // offscreen platform lets a program with windows start on a machine without a display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QString::fromLatin1(fb::EngineLockFolder::EnvironmentVariable));
    environment.insert(QStringLiteral("MANDROL_INI"), ini);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

// The files a running process has open, as the system names them.
QStringList openFiles(qint64 pid)
{
    // Linux lists each open descriptor of a process as a symbolic link under /proc. QDir::System
    // is included because links to pipes, sockets and deleted files do not count as ordinary
    // files. A process that has ended has no such folder and gives an empty list.
    QStringList files;
    const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo& link : descriptors.entryInfoList(QDir::System | QDir::Files))
        files.append(link.symLinkTarget());
    return files;
}

// The slash is added before the comparison so that a neighbour with a longer name does not count:
// for the folder /a/lock, the file /a/lock/x matches but /a/lock2/x does not.
bool anyUnder(const QStringList& files, const QString& folder)
{
    return std::any_of(files.cbegin(), files.cend(),
                       [&](const QString& file) { return file.startsWith(folder + u'/'); });
}

} // namespace

// Qt Test calls the private slots by name: initTestCase once, init before each test and each data
// row, and a slot ending in _data to supply the rows of the test it is named after. The temporary
// folder is the only state the tests share through the object.
class MandrolAdminTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    // Only builds the name; neither the file nor a folder in the name is created. A test that
    // needs "kopi/" to exist makes it itself.
    QString file(const QString& name) const { return m_dir->filePath(name); }

private slots:
    void initTestCase()
    {
        // A failure here stops the whole run with one clear message, instead of letting every test
        // fail with exit code -1.
        QVERIFY2(QFile::exists(toolPath()), "build the target mandrol-admin before these tests");
    }

    // Replacing the old object also deletes the previous folder with all its files, so no database
    // or configuration carries over from one test or data row to the next.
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
        // The folder "ny" does not exist yet, so the tool has to make it along with the database.
        const QString database = file("ny/mandrol.fdb");

        const Outcome outcome = runAdmin(QStringList{"create-database", database} + options);

        QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.err));
        // A plain file path with SYSDBA and an empty password opens the file through the embedded
        // engine. BRUGERE must be empty in both rows, with the sample company too: create-database
        // makes no users.
        const fb::ConnectionParams params{database, "SYSDBA", {}};
        QCOMPARE(countRows(params, "BRUGERE"), 0);
        QCOMPARE(countRows(params, "STAMKORT") > 0, withMembers);
        QCOMPARE(countRows(params, "POSTNR") > 0, withMembers);
    }

    void createDatabaseNeverReplacesAFile()
    {
        const QString database = file("mandrol.fdb");
        // The file is no database at all, so the refusal has to rest on the name being taken and
        // not on what the file holds. It is closed before the tool runs so that its text is on
        // disk.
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
        // Asked before the TestServer is made, so that a machine without Firebird skips the test
        // and does not fail in the constructor.
        const QString reason = test::TestServer::unavailableReason();
        if (!reason.isEmpty())
            QSKIP(qPrintable("no Firebird server here: " + reason));
        const test::TestServer server;
        const fb::ConnectionParams params = server.params(file("served.fdb"));
        const QStringList arguments{"create-database", params.location, "--password-stdin"};

        // The run without a password comes first, while there is no database yet, so its exit code
        // 1 cannot come from a file that exists already. The third run repeats the second exactly
        // and must be refused.
        const Outcome withoutPassword = runAdmin({"create-database", params.location});
        const Outcome created = runAdmin(arguments, params.password.toUtf8() + "\n");
        const Outcome again = runAdmin(arguments, params.password.toUtf8() + "\n");

        // Without the password: it is asked for, or, where root may read the server machine's
        // SYSDBA password, that one is tried (and refused by this test server).
        QCOMPARE(withoutPassword.exitCode, 1);
        QVERIFY2(withoutPassword.err.contains("--password-stdin") ||
                     withoutPassword.err.contains("password are not defined"),
                 qPrintable(withoutPassword.err));
        QVERIFY2(created.exitCode == 0, qPrintable(created.err));
        QCOMPARE(again.exitCode, 1);
        // On a server the refusal carries the text "File exists", not the Danish "findes allerede"
        // that a local file gives.
        QVERIFY2(again.err.contains("File exists"), qPrintable(again.err));
        QCOMPARE(countRows(params, "BRUGERE"), 0);
    }

    void protectGivesAValueOnlyTheKeyOpens()
    {
        const QString ini = file("konfig/MANDROL.ini");
        const QString keyFile = DataProtection::keyFilePathFor(ini);

        const Outcome first = runAdmin({"protect", "--ini", ini}, "Hemmeligt ord\n");
        // Read between the two runs: the first run makes the key file, and the second must use it
        // as it is. A new key would make the value from the first run unreadable.
        const QByteArray key = contentsOf(keyFile);
        // The same secret with a Windows line ending. Both values open to "Hemmeligt ord" below,
        // so neither \n nor \r\n may become part of the secret.
        const Outcome second = runAdmin({"protect", "--ini", ini}, "Hemmeligt ord\r\n");

        QCOMPARE(first.exitCode, 0);
        QCOMPARE(second.exitCode, 0);
        QCOMPARE(contentsOf(keyFile), key);
        const QString value = first.out.trimmed();
        QVERIFY(DataProtection::isProtected(value));
        QVERIFY(!first.out.contains("Hemmeligt") && !first.err.contains("Hemmeligt"));
        // Protecting the same words twice must give two different texts, so that nobody can tell
        // from a configuration that two secrets are equal.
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
        // No --ini is given below, so this variable is the tool's only pointer to the
        // configuration. The key file must then turn up in the place that belongs to this ini.
        environment.insert(ConfigFile::EnvironmentVariable, ini);

        const Outcome outcome = runAdmin({"protect"}, "x\n", environment);

        QCOMPARE(outcome.exitCode, 0);
        QVERIFY(QFile::exists(DataProtection::keyFilePathFor(ini)));
    }

    void protectRefusesAnEmptySecret()
    {
        const QString ini = file("MANDROL.ini");

        // A lone line ending is an empty secret once the ending is taken off. The refusal has to
        // come before anything is made: no value on standard output for a script to pick up, and
        // no key file.
        const Outcome outcome = runAdmin({"protect", "--ini", ini}, "\n");

        QCOMPARE(outcome.exitCode, 1);
        QVERIFY(outcome.out.isEmpty());
        QVERIFY(!QFile::exists(DataProtection::keyFilePathFor(ini)));
    }

    void initConfigWritesProtectedPasswordsAndShowsTheFirstOnce()
    {
        const QString ini = file("MANDROL.ini");
        // The tool inherits this folder, and the database is given as a relative name. The
        // configuration must hold the full path, since programs started from other folders read it
        // later.
        QDir::setCurrent(m_dir->path());

        const Outcome outcome =
            runAdmin({"init-config", "--ini", ini, "--database", "data/mandrol.fdb"});

        QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.err));
        // Takes the run of characters other than blanks that follows the word "adgangskode " in
        // the output. The password is new in each run, so this is how the test learns it.
        const auto shown = QRegularExpression("adgangskode (\\S+)").match(outcome.out);
        QVERIFY2(shown.hasMatch(), qPrintable(outcome.out));
        const QString firstPassword = shown.captured(1);
        QVERIFY(firstPassword.size() >= 12);
        ConfigFile config(ini);
        QCOMPARE(config.databaseName(), file("data/mandrol.fdb"));
        QCOMPARE(config.databaseUser(), QString("SYSDBA"));
        QVERIFY(!config.databasePassword().value_or(QString()).isEmpty());
        // The stored password must read back equal to the one shown, while the next check finds no
        // trace of it in the raw file: it is there in protected form only.
        QCOMPARE(config.firstAdminPassword(), std::optional<QString>(firstPassword));
        QVERIFY(!contentsOf(ini).contains(firstPassword.toUtf8()));
    }

    void initConfigNeverReplacesAConfiguration()
    {
        const QString ini = file("MANDROL.ini");
        // The second run names another database, so any rewriting of the file would change its
        // bytes and be caught by the last comparison.
        QVERIFY(runAdmin({"init-config", "--ini", ini, "--database", file("a.fdb")}).exitCode == 0);
        const QByteArray before = contentsOf(ini);

        const Outcome again = runAdmin({"init-config", "--ini", ini, "--database", file("b.fdb")});

        QCOMPARE(again.exitCode, 1);
        QVERIFY2(again.err.contains("findes allerede"), qPrintable(again.err));
        QCOMPARE(contentsOf(ini), before);
    }

    // The server checks each user's own name and password: the file names the database only.
    void initConfigForAServerHoldsNoPassword()
    {
        const QString ini = file("MANDROL.ini");
        const QStringList arguments{"init-config", "--ini", ini, "--database",
                                    "server:/data/mandrol.fdb"};

        // A user and password for a server database count as a wrong command line, hence 2 and not
        // 1. Nothing may be written in this run: the same ini is used again below, and init-config
        // refuses a configuration that exists.
        const Outcome refused =
            runAdmin(arguments + QStringList{"--user", "SYSDBA", "--password-stdin"}, "x\n");
        QCOMPARE(refused.exitCode, 2);
        QVERIFY(!QFile::exists(ini));

        const Outcome outcome = runAdmin(arguments);
        QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.err));
        ConfigFile config(ini);
        QCOMPARE(config.databaseName(), QString("server:/data/mandrol.fdb"));
        QVERIFY(config.databaseUser().isEmpty());
        QVERIFY(!config.hasDatabasePassword());
        // With no password to protect there is no need for a key, so no key file may appear
        // either.
        QVERIFY(!QFile::exists(config.keyFilePath()));
    }

    // A database served the old way (SYSDBA's password on every PC, the users' hashes in
    // BRUGERE) is moved with one command on the server machine; then backed up and restored
    // as the owner, as the administration guide says.
    void prepareServerMovesAnOldDatabaseAndItIsBackedUpAndRestored()
    {
        const QString reason = test::TestServer::unavailableReason();
        if (!reason.isEmpty())
            QSKIP(qPrintable("no Firebird server here: " + reason));
        test::TestDatabase database;
        fillWithMembers(database);
        {
            // The block ends the attachment and the transaction before prepare-server needs the
            // file.
            auto attachment = database.connect();
            fb::Transaction transaction(*attachment);
            fb::Statement add(transaction, "INSERT INTO BRUGERE (BRUGERNAVN, BRUGERPASSWORD, "
                                           "BRUGERNIVEAU) VALUES (?, ?, ?)");
            add.execute({"SYSADM", PasswordHash::hash("gammel", 1000), 0});
            add.execute({"HANS", PasswordHash::hash("gammel", 1000), 1});
            // A name with letters outside ASCII. The tool is expected to mention this user on
            // standard error and still end with 0, so one such name does not stop the move of the
            // others.
            add.execute({"LÆSØ", PasswordHash::hash("gammel", 1000), 2});
            transaction.commit();
        }
        const test::TestServer server;
        const QByteArray owner = server.ownerPassword().toUtf8() + "\n";
        const QStringList prepare{"prepare-server", database.path(), "--password-stdin",
                                  "--databases-conf", server.databasesConf()};

        const Outcome moved = runAdmin(prepare, owner);
        QVERIFY2(moved.exitCode == 0, qPrintable(moved.err));
        // Reads lines such as "Bruger HANS (niveau 1): adgangskode abc", which gives HANS, 1 and
        // abc; the name and the password are kept. QMap sorts its keys, which is why HANS stands
        // before SYSADM in the comparison below, although SYSADM was inserted first.
        const QRegularExpression line("Bruger (\\w+) \\(niveau (\\d)\\): adgangskode (\\S+)");
        QMap<QString, QString> passwords;
        for (auto match = line.globalMatch(moved.out); match.hasNext();) {
            const auto found = match.next();
            passwords.insert(found.captured(1), found.captured(3));
        }
        QCOMPARE(passwords.keys(), QStringList({"HANS", "SYSADM"}));
        QVERIFY2(moved.err.contains("LÆSØ"), qPrintable(moved.err));
        QCOMPARE(runAdmin(prepare, owner).out.count("adgangskode "), 0); // again: nobody new

        // HANS stands for an ordinary user at a workstation. Logging in with the password the tool
        // printed is itself part of the test, and what he may and may not read is checked from his
        // own connection.
        fb::ConnectionParams hans = server.params(database.path());
        hans.user = "HANS";
        hans.password = passwords.value("HANS");
        hans.role = "MANDROL_FULD_ADGANG";
        {
            auto attachment = fb::Attachment::connect(hans);
            fb::Transaction transaction(*attachment);
            QCOMPARE(fb::Statement(transaction, "SELECT COUNT(*) FROM BRUGERE WHERE "
                                                "BRUGERPASSWORD IS NOT NULL")
                         .executeScalar()
                         .toInt(),
                     0);
            // Run twice, the users' own tables existed the second time: still the server's.
            QVERIFY_THROWS_EXCEPTION(
                fb::DbError, fb::Statement(transaction, "SELECT COUNT(*) FROM PLG$SRP").execute());
        }

        // The same file as before, now reached through the server; backup and restore get such a
        // location, while prepare-server gets the plain file path.
        const QString served = server.params(database.path()).location;
        const QString restoredFile = file("gendannet.fdb");
        const Outcome backedUp = runAdmin(
            {"backup", file("mandrol.fbk"), "--database", served, "--password-stdin"}, owner);
        QVERIFY2(backedUp.exitCode == 0, qPrintable(backedUp.err));
        const Outcome restored =
            runAdmin({"restore", file("mandrol.fbk"), "--database",
                      server.params(restoredFile).location, "--password-stdin"},
                     owner);
        QVERIFY2(restored.exitCode == 0, qPrintable(restored.err));
        // The restored copy is a new file, so it is prepared as well before the comparison and
        // before HANS logs in to it.
        const Outcome again = runAdmin({"prepare-server", restoredFile, "--password-stdin",
                                        "--databases-conf", server.databasesConf()},
                                       owner);
        QVERIFY2(again.exitCode == 0, qPrintable(again.err));
        // Every row but the server's own password store, where the owner got its password anew.
        const auto withoutUsers = [](QMap<QString, QStringList> rows) {
            // Works on the lambda's own copy of the map, taken by value. Tables such as PLG$SRP
            // drop out on both sides, and all the others must match row by row.
            rows.removeIf([](const auto& table) { return table.key().startsWith("PLG$"); });
            return rows;
        };
        QCOMPARE(withoutUsers(everyRow(server.params(restoredFile))),
                 withoutUsers(everyRow(server.params(database.path()))));
        // Only the location changes. The password handed out before the backup must therefore open
        // the restored database too.
        hans.location = server.params(restoredFile).location;
        fb::Attachment::connect(hans)->detach(); // the users came along
    }

    // Each message is the start of what the tool must write, so a row may stop early: "Tilvalget
    // --sample hører ikke til" leaves out the rest of the sentence. Where a row gives file names
    // they are relative, so that a file made by mistake would land in the temporary folder.
    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("no command") << QStringList() << "Angiv en kommando.";
        QTest::newRow("unknown command")
            << QStringList{"drop-database", "x.fdb"} << "Ukendt kommando: drop-database";
        QTest::newRow("unknown option")
            << QStringList{"create-database", "x.fdb", "--bogus"} << "Ukendt tilvalg: --bogus.";
        // A single dash is read like a double one, and the message shows the option with two
        // dashes whichever way it was typed.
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
        QTest::newRow("backup without a file")
            << QStringList{"backup", "--database", "x.fdb"} << "Angiv sikkerhedskopiens filnavn.";
        QTest::newRow("restore with database and configuration")
            << QStringList{"restore", "x.fbk", "--database", "x.fdb", "--ini", "x.ini"}
            << "Angiv enten --database eller --ini, ikke begge.";
        QTest::newRow("no database")
            << QStringList{"init-config", "--ini", "x.ini"} << "Angiv databasen med --database.";
    }

    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        // The tool runs in the temporary folder, which lets the last check below prove that a
        // wrong command line is turned down before any file is made.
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
        // A second copy of the settings, read before the section is erased: the values put back
        // below come from here.
        const ConfigFile original(ini);
        ConfigFile config(ini);
        // Removes the whole section, so that afterwards it holds only the three connection values
        // written back here and no first password.
        config.ini().eraseSection("Database");
        config.setDatabaseName(original.databaseName());
        config.setDatabaseUser(original.databaseUser());
        QVERIFY(config.setDatabasePassword(*original.databasePassword()));
        // A setting that has nothing to do with the command. It is read again at the end, to show
        // that set-first-password keeps the rest of the file.
        config.ini().writeInteger("Hovedmenu", "Top", 7);
        QVERIFY(config.save());

        // Made before the first start so that it takes the message the program shows. It lives
        // through both starts, so its count covers them together.
        test::ScriptedResponder responder;
        {
            // The block closes the first module, and with it this start, before the tool runs. The
            // start succeeds even with no users; the message is what tells the administrator what
            // to do.
            TdmMandrol module;
            QCOMPARE(module.create(ConfigFile(ini)), TdmMandrol::StartResult::Started);
            QCOMPARE(module.taBRUGERE->rowCount(), 0);
        }
        QCOMPARE(responder.shown().size(), 1);
        const QString text = responder.last().text;
        QCOMPARE(text.count("FoersteAdgangskode"), 1);
        // The command is taken from the message itself and run as it stands, so the text cannot
        // drift away from what the tool accepts. Splitting at spaces gives three arguments: the
        // command, --ini and the path. This relies on a path without spaces, as \S+ does.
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
        // BRUGERE holds a hash, so the password the tool showed is checked against it and not
        // compared as text.
        QVERIFY(PasswordHash::check(shown.captured(1), module.taBRUGERE->text("BRUGERPASSWORD"))
                    .matches);
        // Still the one message from the first start: the second start had nothing to ask for.
        QCOMPARE(responder.shown().size(), 1);
    }

    // The configuration names the database, as the nightly backup uses it.
    void backupAndRestoreKeepEveryRow()
    {
        test::TestDatabase database;
        fillWithMembers(database);
        const QString ini = test::TestDataModule::writeConfig(m_dir->path(), database.path());
        const QString backup = file("kopi/mandrol-2026-12-15.fbk");
        QDir().mkpath(file("kopi"));
        const QString restored = file("gendannet.fdb");

        const Outcome backedUp = runAdmin({"backup", backup, "--ini", ini});
        const Outcome restoredOutcome = runAdmin({"restore", backup, "--database", restored});

        QVERIFY2(backedUp.exitCode == 0, qPrintable(backedUp.err));
        QVERIFY2(restoredOutcome.exitCode == 0, qPrintable(restoredOutcome.err));
        // The databases are opened here only after both runs of the tool, since an attachment held
        // by the test would make the backup fail.
        const auto original = everyRow(database.params());
        // These three checks guard the comparison below, which would also succeed for two empty
        // databases. The picture is looked for in hex, the form everyRow gives to bytes.
        QVERIFY(original.value("STAMKORT").size() > 10);
        QVERIFY(original.value("TJENUDN").size() > 10);
        QVERIFY(original.value("STAMKORT").join("").contains(jpegPicture().toHex()));
        const auto copy = everyRow({restored, "SYSDBA", {}});
        // The table names are compared first, so that a missing table is reported as such; after
        // that a failure concerns the rows of a single table.
        QCOMPARE(copy.keys(), original.keys());
        for (const QString& table : original.keys())
            QCOMPARE(copy.value(table), original.value(table));
    }

    void restoreNeverReplacesADatabase()
    {
        test::TestDatabase database;
        const QString backup = file("mandrol.fbk");
        const Outcome made = runAdmin({"backup", backup, "--database", database.path()});
        QVERIFY2(made.exitCode == 0, qPrintable(made.err + made.out));
        const QString existing = file("mandrol.fdb");
        QFile target(existing);
        QVERIFY(target.open(QIODevice::WriteOnly));
        target.write("vigtige data");
        target.close();

        const Outcome outcome = runAdmin({"restore", backup, "--database", existing});
        // The other direction: a backup whose target name is taken. Both commands aim at the same
        // file, so the one comparison of its contents at the end covers both.
        const Outcome again = runAdmin({"backup", existing, "--database", database.path()});

        QCOMPARE(outcome.exitCode, 1);
        QVERIFY2(outcome.err.contains("findes allerede og bliver ikke erstattet"),
                 qPrintable(outcome.err));
        QCOMPARE(again.exitCode, 1);
        QVERIFY2(again.err.contains("bliver ikke overskrevet"), qPrintable(again.err));
        QCOMPARE(contentsOf(existing), QByteArray("vigtige data"));
    }

    void restoreOfATruncatedBackupLeavesNoDatabase()
    {
        test::TestDatabase database;
        database.runScript(test::TestDatabase::sampleCompanyFile());
        const QString backup = file("mandrol.fbk");
        const Outcome made = runAdmin({"backup", backup, "--database", database.path()});
        QVERIFY2(made.exitCode == 0, qPrintable(made.err + made.out));
        // Multiplies before dividing, as whole numbers need: 100 bytes become 66, whereas 2 / 3
        // alone would be 0. The file still begins like a real backup, so the restore gets under
        // way and has to clean up after itself.
        QFile::resize(backup, QFileInfo(backup).size() * 2 / 3);
        const QString restored = file("gendannet.fdb");

        const Outcome outcome = runAdmin({"restore", backup, "--database", restored});

        QCOMPARE(outcome.exitCode, 1);
        QVERIFY2(outcome.err.contains("ufuldstændig eller beskadiget"), qPrintable(outcome.err));
        QVERIFY(!QFile::exists(restored));
        // The engine's question for a further volume has nobody to answer it.
        for (const QString& shown : {outcome.out, outcome.err})
            QVERIFY2(!shown.contains("Press return") && !shown.contains("Name:"),
                     qPrintable(shown));
    }

    void backupToAFullOrReadOnlyDriveLeavesNoFile_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("reason");
        // Each reason ends just before the folder name, which the test adds from the drive it was
        // given.
        QTest::newRow("full") << false << "Der er ikke plads nok på drevet med mappen ";
        QTest::newRow("read-only") << true << "Der kan ikke skrives i mappen ";
    }

    // The copy is larger than the drive: the engine writes until the drive is full.
    void backupToAFullOrReadOnlyDriveLeavesNoFile()
    {
        QFETCH(bool, readOnly);
        QFETCH(QString, reason);
        test::ScratchDrive drive;
        if (!drive.unavailableReason().isEmpty())
            QSKIP(qPrintable(drive.unavailableReason()));
        // makeReadOnly is called for the read-only row alone; for the full row the left side is
        // already true. The drive is switched before the tool runs, and the database lies outside
        // it, so only the writing of the copy is affected.
        QVERIFY(!readOnly || drive.makeReadOnly());
        test::TestDatabase database;
        fillWithMembers(database);

        const Outcome outcome =
            runAdmin({"backup", drive.path() + "/mandrol.fbk", "--database", database.path()});

        QCOMPARE(outcome.exitCode, 1);
        QVERIFY2(outcome.err.contains("Sikkerhedskopien af databasen " + database.path() +
                                      " kunne ikke tages. " + reason + drive.path()),
                 qPrintable(outcome.err));
        // Hidden files count too, so a half-written copy under a temporary name would also be
        // found.
        QCOMPARE(QDir(drive.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // The embedded engine lets one process open a file; the program that holds it must close.
    void backupOfAnEmbeddedDatabaseInUseIsRefused()
    {
        test::TestDatabase database;
        // Plays the other program. The variable is not used again, but it has to live until the
        // tool has ended; without it the backup would succeed.
        const auto heldOpen = database.connect();
        const QString backup = file("mandrol.fbk");

        const Outcome outcome = runAdmin({"backup", backup, "--database", database.path()});

        QCOMPARE(outcome.exitCode, 1);
        QVERIFY2(outcome.err.contains("MandROL eller et andet program har databasen åben"),
                 qPrintable(outcome.err));
        QVERIFY(!QFile::exists(backup));
    }

    void aDatabaseAndItsLinkedNameShareOneLockFolder()
    {
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("data")));
        // "link" points to the folder "data", so both paths below name one database. Programs that
        // reach it by different names must meet at the same lock files. No mandrol.fdb exists
        // here, so folderFor has to answer for a database not yet made.
        QVERIFY(QFile::link(file(QStringLiteral("data")), file(QStringLiteral("link"))));
        // The canonical path is used because the temporary folder itself may lie behind a link on
        // some systems.
        const QString expected = QFileInfo(file(QStringLiteral("data"))).canonicalFilePath() +
                                 QStringLiteral("/.firebird-lock");
        QCOMPARE(fb::EngineLockFolder::folderFor(file(QStringLiteral("data/mandrol.fdb"))),
                 expected);
        QCOMPARE(fb::EngineLockFolder::folderFor(file(QStringLiteral("link/mandrol.fdb"))),
                 expected);
    }

    // mandrol-admin makes the database and Dbopdat holds it open, both through the lock folder
    // beside it; a backup meanwhile is refused, as the engine opens a file for one process.
    void twoProgramsUseTheLockFolderBesideTheDatabase()
    {
        const QString database = file(QStringLiteral("kontor/mandrol.fdb"));
        const QString ini = file(QStringLiteral("MANDROL.ini"));
        const QString lockFolder = fb::EngineLockFolder::folderFor(database);
        const QProcessEnvironment environment = withoutLockFolder(ini);

        QCOMPARE(runAdmin({"create-database", database}, {}, environment).exitCode, 0);
        QVERIFY(QFileInfo(lockFolder).isDir());
        // The folder alone would not prove that the engine used it; the files inside it do. Hidden
        // ones are counted as well.
        QVERIFY(!QDir(lockFolder).isEmpty(QDir::Files | QDir::Hidden));
        QCOMPARE(runAdmin({"init-config", "--ini", ini, "--database", database}, {}, environment)
                     .exitCode,
                 0);

        QProcess dbopdat;
        dbopdat.setProcessEnvironment(environment);
        dbopdat.start(QCoreApplication::applicationDirPath() + "/../dbopdat/Dbopdat");
        QVERIFY(dbopdat.waitForStarted());
        const QString databaseFile = QFileInfo(database).canonicalFilePath();
        // waitForStarted only tells that the process runs, not that it has opened the database.
        // The loop looks every 100 ms for at most 30 seconds and ends as soon as the file is among
        // the open ones.
        QDeadlineTimer deadline(30000);
        while (!openFiles(dbopdat.processId()).contains(databaseFile) && !deadline.hasExpired())
            QTest::qWait(100);
        // Taken once after the loop, so that both checks and their messages speak of the same
        // moment. If one fails and the test returns here, the destructor of QProcess stops the
        // program.
        const QStringList held = openFiles(dbopdat.processId());
        QVERIFY2(held.contains(databaseFile), qPrintable(held.join(u'\n')));
        QVERIFY2(anyUnder(held, lockFolder), qPrintable(held.join(u'\n')));

        const Outcome backup =
            runAdmin({"backup", file(QStringLiteral("mandrol.fbk")), "--database", database}, {},
                     environment);
        // The program is needed only until the backup has been tried. kill() does not depend on it
        // answering, and it is stopped before the checks so that a failing one does not leave it
        // running.
        dbopdat.kill();
        dbopdat.waitForFinished();
        QCOMPARE(backup.exitCode, 1);
        QVERIFY2(backup.err.contains("MandROL eller et andet program har databasen åben"),
                 qPrintable(backup.err));
    }

    // A server backs up while a workstation is connected and writing.
    void backupAndRestoreOnAServerWhileInUse()
    {
        const QString reason = test::TestServer::unavailableReason();
        if (!reason.isEmpty())
            QSKIP(qPrintable("no Firebird server here: " + reason));
        test::TestDatabase database;
        fillWithMembers(database);
        const test::TestServer server;
        const fb::ConnectionParams served = server.params(database.path());
        auto workstation = fb::Attachment::connect(served);
        // This transaction stays open through both runs of the tool. Its change touches every
        // member but is never committed, so the backup must neither wait for it nor contain it.
        fb::Transaction transaction(*workstation);
        fb::Statement(transaction, "UPDATE STAMKORT SET BEMARKNING = 'ikke gemt'").execute();
        const fb::ConnectionParams restored = server.params(file("gendannet.fdb"));
        const QByteArray password = served.password.toUtf8() + "\n";

        const Outcome backedUp = runAdmin(
            {"backup", file("mandrol.fbk"), "--database", served.location, "--password-stdin"},
            password);
        const Outcome restoredOutcome = runAdmin(
            {"restore", file("mandrol.fbk"), "--database", restored.location, "--password-stdin"},
            password);

        QVERIFY2(backedUp.exitCode == 0, qPrintable(backedUp.err));
        QVERIFY2(restoredOutcome.exitCode == 0, qPrintable(restoredOutcome.err));
        // Takes the change back before the databases are compared. The copy must equal what was
        // committed all along.
        transaction.rollback();
        const auto copy = everyRow(restored);
        QVERIFY(!copy.value("STAMKORT").join("").contains("ikke gemt"));
        QCOMPARE(copy, everyRow(served));
    }

    void setFirstPasswordNeedsAnExistingConfiguration()
    {
        const QString ini = file("MANDROL.ini");

        // There is no configuration to put a password into, so the tool must name init-config as
        // the command to run first and not make a file of its own.
        const Outcome outcome = runAdmin({"set-first-password", "--ini", ini});

        QCOMPARE(outcome.exitCode, 1);
        QVERIFY2(outcome.err.contains("init-config"), qPrintable(outcome.err));
        QVERIFY(!QFile::exists(ini));
    }
};

// The moc file is included after the class because a Q_OBJECT class declared in a .cpp file needs
// its generated code compiled in the same place.
MANDROL_TEST(MandrolAdminTest)
#include "MandrolAdminTest.moc"
