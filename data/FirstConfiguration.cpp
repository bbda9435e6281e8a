/*
 * Creates the configuration file for a database, or gives an existing one a new first
 * administrator password. The location decides the content: a server database gets its name only,
 * any other also a user and two passwords, for which the machine key is ensured first. Each step
 * that fails throws SetupError, so a password is returned only after the file holding it was
 * saved.
 */
#include "data/FirstConfiguration.h"

#include "data/ConfigFile.h"
#include "data/MachineKey.h"
#include "data/PasswordGenerator.h"
#include "data/SetupError.h"
#include "data/fb/DatabaseLocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mandrol
{

namespace
{

// Takes the text by reference, so a call that fills `error` in its first argument still has that
// text thrown here.
void check(bool ok, const QString& error)
{
    if (!ok)
        throw SetupError(error);
}

} // namespace

QString FirstConfiguration::write(const Settings& settings)
{
    if (QFileInfo::exists(settings.iniPath))
        throw SetupError(
            QStringLiteral("Konfigurationsfilen %1 findes allerede og bliver ikke erstattet.")
                .arg(settings.iniPath));
    // The user and both passwords in the settings are ignored on this path, and the caller gets an
    // empty string back.
    if (DatabaseLocation::isOnServer(settings.database))
        return writeForServer(settings);
    MachineKey::ensureFor(settings.iniPath);
    const QString firstAdminPassword = settings.firstAdminPassword.isEmpty()
                                           ? PasswordGenerator::generate()
                                           : settings.firstAdminPassword;
    ConfigFile config(settings.iniPath);
    config.setDatabaseName(DatabaseLocation::normalized(settings.database));
    config.setDatabaseUser(settings.user);
    QString error;
    // Either password failing ends the work before save().
    check(config.setDatabasePassword(settings.databasePassword, &error), error);
    check(config.setFirstAdminPassword(firstAdminPassword, &error), error);
    check(config.save(&error), error);
    // Its maker's alone, like the key, until an administrator shares it (mandrol-admin share).
    QFile::setPermissions(settings.iniPath, QFile::ReadOwner | QFile::WriteOwner);
    return firstAdminPassword;
}

// The server checks each user's own name and password: the file names the database only.
QString FirstConfiguration::writeForServer(const Settings& settings)
{
    const QString folder = QFileInfo(settings.iniPath).absolutePath();
    // mkpath() also creates missing parents and succeeds when the folder already exists.
    check(QDir().mkpath(folder), QStringLiteral("Mappen %1 kan ikke oprettes.").arg(folder));
    ConfigFile config(settings.iniPath);
    config.setDatabaseName(settings.database);
    QString error;
    check(config.save(&error), error);
    return {};
}

QString FirstConfiguration::renewFirstAdminPassword(const QString& iniPath)
{
    if (!QFileInfo::exists(iniPath))
        throw SetupError(QStringLiteral("Konfigurationsfilen %1 findes ikke. Skriv en ny med "
                                        "mandrol-admin init-config.")
                             .arg(iniPath));
    ConfigFile config(iniPath);
    // Stops on a file that could not be read, before the key is touched or save() writes over it.
    check(config.ini().loadError().isEmpty(), config.ini().loadError());
    MachineKey::ensureFor(iniPath);

    const QString firstAdminPassword = PasswordGenerator::generate();
    QString error;
    check(config.setFirstAdminPassword(firstAdminPassword, &error), error);
    check(config.save(&error), error);
    return firstAdminPassword;
}

} // namespace mandrol
