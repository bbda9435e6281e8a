#pragma once

#include "common/TestDataModule.h"
#include "common/TestDatabase.h"

#include <QTemporaryDir>

namespace mandrol::test
{

// A fresh database with a MANDROL.ini of its own (the server's location in server mode), on
// which workstation processes are started as on a new installation.
class ConfiguredDatabase
{
public:
    ConfiguredDatabase() : m_ini(TestDataModule::writeConfig(m_configDir.path(), m_database.path()))
    {
    }

    const TestDatabase& database() const { return m_database; }
    QString iniPath() const { return m_ini; }

    static QString loginCommand()
    {
        return QStringLiteral("login SYSADM ") + TestDataModule::firstAdminPassword();
    }

private:
    TestDatabase m_database;
    QTemporaryDir m_configDir;
    QString m_ini;
};

} // namespace mandrol::test
