#include "common/TestDatabase.h"
#include "common/TestServer.h"

#include "data/ScriptRunner.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace mandrol::test {

namespace {

constexpr auto kUser = "SYSDBA";

// Builds the schema once into a process-wide template file.
QString templateDatabase()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("template.fdb"));
        auto attachment = fb::Attachment::create({file, QString::fromLatin1(kUser), {}, false});
        fb::Transaction transaction(*attachment);
        ScriptRunner::run(transaction, ScriptRunner::readFile(TestDatabase::schemaFile()),
                          ScriptRunner::Commit::AfterEachStatement);
        transaction.commit();
        attachment->detach();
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
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
}

fb::ConnectionParams TestDatabase::params() const
{
    return paramsFor(m_path);
}

bool TestDatabase::serverMode()
{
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

QString TestDatabase::sampleCompanyFile()
{
    return QStringLiteral(MANDROL_SOURCE_DIR "/resources/sample/sample-company.sql");
}

} // namespace mandrol::test
