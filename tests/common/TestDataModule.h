#pragma once

#include "common/ScriptedResponder.h"
#include "common/TestDatabase.h"
#include "data/TdmMandrol.h"

#include <QTemporaryDir>
#include <memory>

namespace mandrol::test
{

// A running data module on a fresh database: a temporary MANDROL.ini (named by MANDROL_INI)
// with its key file, the scripted message responder, and TdmMandrol created and started.
// The first administrator SYSADM gets the password firstAdminPassword(). In server mode the
// module has logged in as SYSADM through the server, as the login does.
class TestDataModule
{
public:
    explicit TestDataModule(bool withSampleCompany = false);
    ~TestDataModule();

    TdmMandrol& module() { return *m_module; }
    fb::Transaction& transaction() { return m_module->IBTransaction1(); }
    ScriptedResponder& responder() { return m_responder; }
    const TestDatabase& database() const { return m_database; }
    QString iniPath() const;
    static QString firstAdminPassword() { return TestDatabase::firstAdminPassword(); }
    // Who the audit columns and the change record name after setProgramUser(`programUser`): that
    // user on one PC, the user the server checked (SYSADM) in server mode.
    static QString signingUser(const QString& programUser)
    {
        return TestDatabase::serverMode() ? QStringLiteral("SYSADM") : programUser;
    }

    // Writes a MANDROL.ini for the database file at `databasePath` into `folder`, with its key
    // file; in server mode it names the database through the test server, and no database
    // user or password (the users log in with their own).
    static QString writeConfig(const QString& folder, const QString& databasePath);
    // The same for a database reached with `params` (a test's own server).
    static QString writeConfig(const QString& folder, const fb::ConnectionParams& params);

private:
    TestDatabase m_database;
    QTemporaryDir m_configDir;
    QByteArray m_previousIni;
    ScriptedResponder m_responder;
    std::unique_ptr<TdmMandrol> m_module;
};

} // namespace mandrol::test
