#pragma once

#include "data/IniFile.h"

#include <QString>
#include <optional>

namespace mandrol
{

// The MANDROL.ini in use: the file named by the environment variable MANDROL_INI, else the
// per-machine file /etc/mandrol/MANDROL.ini (one file for every user of the machine), else the
// user's own file, which the first start writes for a user without either.
// Typed access to section Database; the window keys are read and written through ini().
// The passwords are kept protected (DataProtection) with the key file beside this file.
class ConfigFile
{
public:
    static constexpr auto EnvironmentVariable = "MANDROL_INI";
    static constexpr auto MachinePath = "/etc/mandrol/MANDROL.ini";

    static QString pathInUse();
    // ~/.config/mandrol/MANDROL.ini, or under $XDG_CONFIG_HOME.
    static QString ownPath();
    // No MANDROL_INI and neither file: the program's first start on this computer.
    static bool noneYet();

    // Reads the file in use, or the one given; a missing file gives an empty configuration.
    ConfigFile();
    explicit ConfigFile(const QString& path);

    QString path() const { return m_ini.path(); }
    QString keyFilePath() const;
    IniFile& ini() { return m_ini; }
    const IniFile& ini() const { return m_ini; }
    bool save(QString* error = nullptr) const { return m_ini.save(error); }

    // Navn: the database location; empty when not given.
    QString databaseName() const;
    // Bruger: empty when not given.
    QString databaseUser() const;
    // Adgangskode, unprotected: empty when not given; nullopt and a Danish text in *error when
    // the stored value cannot be unprotected.
    std::optional<QString> databasePassword(QString* error = nullptr) const;
    bool hasDatabasePassword() const;
    // FoersteAdgangskode, unprotected: nullopt and a Danish text when missing or unreadable,
    // since the first administrator must not get an empty password.
    std::optional<QString> firstAdminPassword(QString* error = nullptr) const;

    void setDatabaseName(const QString& name);
    void setDatabaseUser(const QString& user);
    // Stores the password protected; false and a Danish text when the key file is unusable.
    bool setDatabasePassword(const QString& password, QString* error = nullptr);
    bool setFirstAdminPassword(const QString& password, QString* error = nullptr);

private:
    std::optional<QString> readProtected(const QString& key, QString* error) const;
    bool writeProtected(const QString& key, const QString& plain, QString* error);

    IniFile m_ini;
};

} // namespace mandrol
