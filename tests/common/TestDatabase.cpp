/*
 * Gives each test a database file of its own by copying a template that is built at the first
 * request and then reused by the whole process. The template gets the schema, then the change
 * record and, in server mode, its own users, all before the first copy is taken. Connections go
 * through paramsFor(), which picks the embedded engine or the shared test server, so a test need
 * not know the mode. The helpers that query or run scripts open a connection of their own and see
 * only what others have committed.
 */
#include "common/TestDatabase.h"
#include "common/TestServer.h"

#include "data/ScriptRunner.h"
#include "data/ServerPreparation.h"
#include "data/ServerUsers.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace mandrol::test
{

namespace
{

constexpr auto kUser = "SYSDBA";

// As mandrol-admin prepare-server makes it, with SYSADM's password known to the tests.
void prepareForServer(const QString& file, const QString& ownerPassword)
{
    fb::ConnectionParams params{file, QString::fromLatin1(kUser), {}};
    params.ownSecurityDatabase = true;
    auto attachment = fb::Attachment::connect(params);
    fb::Transaction transaction(*attachment);
    ServerPreparation::prepare(transaction, ownerPassword);
    ServerUsers::setPassword(transaction, QStringLiteral("SYSADM"),
                             TestDatabase::firstAdminPassword());
    // The user table stays empty, as in a new database file: SYSADM's row is made at the
    // first login.
    fb::Statement(transaction, QStringLiteral("DELETE FROM BRUGERE")).execute();
    transaction.commit();
    attachment->detach();
}

// Builds the schema once into a process-wide template file.
QString templateDatabase()
{
    // The lambda below runs at the first call only, as the initialiser of a static. The folder is
    // declared before it because the template is written there.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("template.fdb"));
        auto attachment = fb::Attachment::create({file, QString::fromLatin1(kUser), {}, false});
        fb::Transaction transaction(*attachment);
        // The change record comes after the schema because it builds on its tables. Firebird lets
        // data go into a new table only once its creation is committed, hence the commit after
        // each statement.
        for (const QString& script : {TestDatabase::schemaFile(), TestDatabase::changeRecordFile()})
            ScriptRunner::run(transaction, ScriptRunner::readFile(script),
                              ScriptRunner::Commit::AfterEachStatement);
        transaction.commit();
        // Detached before the path is returned: the file is copied as it lies on disk, and an
        // engine still attached could hold pages not yet written.
        attachment->detach();
        if (TestDatabase::serverMode())
            prepareForServer(file, TestServer::shared().ownerPassword());
        return file;
    }();
    return path;
}

} // namespace

TestDatabase::TestDatabase()
{
    m_path = m_dir.filePath(QStringLiteral("mandrol.fdb"));
    if (!QFile::copy(templateDatabase(), m_path))
        throw std::runtime_error("cannot copy the template database");
    // Owner rights are enough in both modes, since the test server runs as the same user as the
    // tests.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    if (serverMode())
        TestServer::shared().keepOwnUsers(m_path);
}

void TestDatabase::serveThrough(const TestServer& server)
{
    // The users go into the file first, over its plain path and not through the server; only then
    // is the file registered with that server.
    prepareForServer(m_path, server.ownerPassword());
    server.keepOwnUsers(m_path);
}

fb::ConnectionParams TestDatabase::params() const
{
    return paramsFor(m_path);
}

bool TestDatabase::serverMode()
{
    // An unset or non-numeric variable reads as 0, so it means the embedded engine, as does a
    // number other than 1.
    return qEnvironmentVariableIntValue(ServerModeVariable) == 1;
}

fb::ConnectionParams TestDatabase::paramsFor(const QString& path)
{
    if (serverMode())
        return TestServer::shared().params(path);
    // The embedded engine does not check the password; the configuration needs one all the same.
    return {path, QString::fromLatin1(kUser), QStringLiteral("masterkey")};
}

std::unique_ptr<fb::Attachment> TestDatabase::connect() const
{
    return fb::Attachment::connect(params());
}

QVariant TestDatabase::committedScalar(const QString& sql, const QVariantList& params) const
{
    auto attachment = connect();
    fb::Transaction other(*attachment);
    return fb::Statement(other, sql).executeScalar(params);
}

void TestDatabase::runScript(const QString& scriptPath) const
{
    auto attachment = connect();
    fb::Transaction transaction(*attachment);
    ScriptRunner::run(transaction, ScriptRunner::readFile(scriptPath),
                      ScriptRunner::Commit::AfterEachStatement);
    transaction.commit();
}

QString TestDatabase::schemaFile()
{
    return QStringLiteral(MANDROL_SOURCE_DIR "/resources/schema/schema.sql");
}

QString TestDatabase::changeRecordFile()
{
    return QStringLiteral(MANDROL_SOURCE_DIR "/resources/updates/change-record.sql");
}

QString TestDatabase::sampleCompanyFile()
{
    return QStringLiteral(MANDROL_SOURCE_DIR "/resources/sample/sample-company.sql");
}

} // namespace mandrol::test
