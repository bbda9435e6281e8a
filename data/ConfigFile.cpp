/*
 * Finds the INI file to use and reads and writes the database settings in it, passing the two
 * passwords through DataProtection on the way in and out. Path, values and key file hang together:
 * the path chosen at construction decides which folder the key is looked for in. Password readers
 * return an optional, so that a value which is absent, empty or unreadable can be told apart.
 */
#include "data/ConfigFile.h"

#include "data/DataProtection.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace mandrol
{

namespace
{

const QString Database = QStringLiteral("Database");
const QString Name = QStringLiteral("Navn");
const QString User = QStringLiteral("Bruger");
const QString Password = QStringLiteral("Adgangskode");
const QString FirstAdminPassword = QStringLiteral("FoersteAdgangskode");

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

} // namespace

// A file named in the environment wins without a check that it exists, so a mistyped name does not
// quietly fall back to another configuration.
QString ConfigFile::pathInUse()
{
    const QString named = qEnvironmentVariable(EnvironmentVariable);
    if (!named.isEmpty())
        return named;
    const QString machine = QString::fromLatin1(MachinePath);
    const QString own = ownPath();
    // Where neither exists, the machine's file is the one the administrator is told to write.
    return !QFileInfo::exists(machine) && QFileInfo::exists(own) ? own : machine;
}

QString ConfigFile::ownPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/mandrol/MANDROL.ini");
}

// Asks the same three places as pathInUse, so the two must be changed together.
bool ConfigFile::noneYet()
{
    return qEnvironmentVariable(EnvironmentVariable).isEmpty() &&
           !QFileInfo::exists(QString::fromLatin1(MachinePath)) && !QFileInfo::exists(ownPath());
}

ConfigFile::ConfigFile() : ConfigFile(pathInUse()) {}

ConfigFile::ConfigFile(const QString& path) : m_ini(path) {}

// Derived from the path in use: an INI file moved to another folder needs its key file moved with
// it, or its passwords can no longer be read.
QString ConfigFile::keyFilePath() const
{
    return DataProtection::keyFilePathFor(path());
}

QString ConfigFile::databaseName() const
{
    return m_ini.readString(Database, Name);
}

QString ConfigFile::databaseUser() const
{
    return m_ini.readString(Database, User);
}

// A missing key is no error here and gives an empty text. A key that is present goes to
// readProtected, where even an empty stored value is refused for lacking the prefix.
std::optional<QString> ConfigFile::databasePassword(QString* error) const
{
    if (!m_ini.keyExists(Database, Password))
        return QString();
    return readProtected(Password, error);
}

bool ConfigFile::hasDatabasePassword() const
{
    return m_ini.keyExists(Database, Password);
}

std::optional<QString> ConfigFile::firstAdminPassword(QString* error) const
{
    if (!m_ini.keyExists(Database, FirstAdminPassword)) {
        setError(error, QStringLiteral("Der er ikke angivet nogen første adgangskode "
                                       "(FoersteAdgangskode) i %1.")
                            .arg(QDir::toNativeSeparators(path())));
        return std::nullopt;
    }
    return readProtected(FirstAdminPassword, error);
}

void ConfigFile::setDatabaseName(const QString& name)
{
    m_ini.writeString(Database, Name, name);
}

void ConfigFile::setDatabaseUser(const QString& user)
{
    m_ini.writeString(Database, User, user);
}

bool ConfigFile::setDatabasePassword(const QString& password, QString* error)
{
    return writeProtected(Password, password, error);
}

bool ConfigFile::setFirstAdminPassword(const QString& password, QString* error)
{
    return writeProtected(FirstAdminPassword, password, error);
}

// The reason from DataProtection is wrapped in a text that names the key and the file.
std::optional<QString> ConfigFile::readProtected(const QString& key, QString* error) const
{
    QString reason;
    const auto plain =
        DataProtection(keyFilePath()).unprotect(m_ini.readString(Database, key), &reason);
    if (!plain)
        setError(error, QStringLiteral("Adgangskoden (%1) i %2 kan ikke læses.\n%3")
                            .arg(key, QDir::toNativeSeparators(path()), reason));
    return plain;
}

bool ConfigFile::writeProtected(const QString& key, const QString& plain, QString* error)
{
    const auto protectedText = DataProtection(keyFilePath()).protect(plain, error);
    // Written only after protection succeeded, so a failure leaves the earlier stored value in
    // place.
    if (protectedText)
        m_ini.writeString(Database, key, *protectedText);
    return protectedText.has_value();
}

} // namespace mandrol
