#pragma once

#include <QString>

namespace mandrol
{

// Section Database of a new MANDROL.ini. For a database file: the database, its user, the
// user's password and the first administrator's password, both protected with the key beside
// the file. For a database on a server: the database alone, since the server checks each
// user's own name and password.
class FirstConfiguration
{
public:
    struct Settings {
        QString iniPath;
        QString database;
        QString user;
        QString databasePassword;
        // Chosen by the administrator; a random one when empty.
        QString firstAdminPassword;
    };

    // Never replaces an existing file. Returns the first administrator's password in plain
    // text, so that it can be shown once (empty for a server, where mandrol-admin
    // prepare-server gives it); throws SetupError when the file cannot be written.
    static QString write(const Settings& settings);

    // Puts a new random, protected FoersteAdgangskode into an existing file and keeps the rest
    // of it. Returns the password in plain text, so that it can be shown once; throws
    // SetupError when the file is missing or cannot be read or written.
    static QString renewFirstAdminPassword(const QString& iniPath);

private:
    static QString writeForServer(const Settings& settings);
};

} // namespace mandrol
