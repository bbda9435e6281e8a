/*
 * Sets up a first start in one of two ways, both ending in FirstConfiguration::write: an embedded
 * database with a generated password, or a configuration that holds only a server's location. The
 * embedded database is made before its configuration, so no configuration is written for a
 * database that could not be created.
 */
#include "data/FirstInstallation.h"

#include "data/ConfigFile.h"
#include "data/FirstConfiguration.h"
#include "data/PasswordGenerator.h"
#include "data/SetupError.h"

#include <QFile>
#include <QStandardPaths>

namespace mandrol
{

namespace
{

const QString DefaultUser = QStringLiteral("SYSDBA");

} // namespace

QString FirstInstallation::ownDatabasePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/mandrol/mandrol.fdb");
}

void FirstInstallation::newDatabase(const QString& firstAdminPassword,
                                    DatabaseCreator::Contents contents)
{
    const QString database = ownDatabasePath();
    // The embedded engine checks no password; the configuration keeps a random one.
    DatabaseCreator::create({database, DefaultUser, {}}, contents);
    try {
        FirstConfiguration::write({ConfigFile::ownPath(), database, DefaultUser,
                                   PasswordGenerator::generate(), firstAdminPassword});
    } catch (const SetupError&) {
        // Also reached when the password generator throws, since it runs inside the try. A throw
        // from create comes earlier and removes nothing here.
        QFile::remove(database);
        throw;
    }
}

void FirstInstallation::serverDatabase(const QString& location)
{
    FirstConfiguration::write({ConfigFile::ownPath(), location, {}, {}, {}});
}

} // namespace mandrol
