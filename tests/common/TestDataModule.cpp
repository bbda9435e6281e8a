/*
 * Runs the program's data module on a test database of its own. The constructor writes a
 * configuration, points the environment variable at it, starts the module and, where a server
 * login is awaited, logs in as SYSADM. The destructor undoes this in reverse.
 */
#include "common/TestDataModule.h"

#include "data/ConfigFile.h"
#include "data/DataProtection.h"
#include "data/fb/DatabaseLocation.h"

#include <stdexcept>

namespace mandrol::test
{

TestDataModule::TestDataModule(bool withSampleCompany)
{
    if (withSampleCompany)
        m_database.runScript(TestDatabase::sampleCompanyFile());
    m_previousIni = qgetenv(ConfigFile::EnvironmentVariable);
    // Must be set before ConfigFile() below, which is given no path.
    qputenv(ConfigFile::EnvironmentVariable,
            writeConfig(m_configDir.path(), m_database.path()).toUtf8());
    m_module = std::make_unique<TdmMandrol>();
    if (m_module->create(ConfigFile()) != TdmMandrol::StartResult::Started)
        throw std::runtime_error("the data module did not start");
    int level = 0;
    if (m_module->awaitsServerLogin() &&
        m_module->logInToServer(QStringLiteral("SYSADM"), firstAdminPassword(), &level) !=
            TdmMandrol::ServerLogin::Accepted)
        throw std::runtime_error("SYSADM could not log in to the test server");
}

TestDataModule::~TestDataModule()
{
    // The module goes first, while the variable still names its configuration.
    m_module.reset();
    // qgetenv() gives an empty value for an unset variable, so empty means unset here.
    if (m_previousIni.isEmpty())
        qunsetenv(ConfigFile::EnvironmentVariable);
    else
        qputenv(ConfigFile::EnvironmentVariable, m_previousIni);
}

QString TestDataModule::iniPath() const
{
    return m_configDir.filePath(QStringLiteral("MANDROL.ini"));
}

QString TestDataModule::writeConfig(const QString& folder, const QString& databasePath)
{
    return writeConfig(folder, TestDatabase::paramsFor(databasePath));
}

QString TestDataModule::writeConfig(const QString& folder, const fb::ConnectionParams& params)
{
    const QString path = folder + QStringLiteral("/MANDROL.ini");
    ConfigFile config(path);
    // The key file comes first, since the passwords set below are stored protected.
    DataProtection::createKeyFile(config.keyFilePath());
    config.setDatabaseName(params.location);
    // For a server, neither user nor password is written; the constructor logs in instead.
    if (!DatabaseLocation::isOnServer(params.location)) {
        config.setDatabaseUser(params.user);
        if (!config.setDatabasePassword(params.password))
            throw std::runtime_error("cannot protect the test database password");
    }
    if (!config.setFirstAdminPassword(firstAdminPassword()) || !config.save())
        throw std::runtime_error("cannot write the test configuration");
    return path;
}

} // namespace mandrol::test
