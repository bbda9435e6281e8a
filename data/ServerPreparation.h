#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace mandrol
{

namespace fb
{
class Transaction;
}

// Makes a database ready to be served with the server checking its users: its own security
// database (the server's databases.conf entry), the level roles, the owner, and a server user
// for every row of BRUGERE. Run on the server machine while no program has the database open.
class ServerPreparation
{
public:
    static constexpr auto DatabasesConf = "/etc/firebird/3.0/databases.conf";

    struct NewUser {
        QString name;
        int level = 2;
        QString password; // new, shown once
    };
    struct Result {
        QList<NewUser> created;
        QStringList skipped; // rows whose name the server cannot take, with the reason
    };

    // Opens the file itself (embedded). Rows of BRUGERE whose user exists already keep it; an
    // empty BRUGERE gets the first administrator SYSADM. The rows' stored password hashes are
    // emptied, since the server checks the passwords. Throws SetupError or fb::DbError.
    static Result prepare(const QString& databaseFile, const QString& ownerPassword);
    // The same on an open transaction of the database (tests reach it through a server).
    static Result prepare(fb::Transaction& transaction, const QString& ownerPassword);
    // Adds the entry that makes the database its own security database, unless it is there.
    // Throws SetupError when the file cannot be written.
    static void registerDatabase(const QString& databasesConf, const QString& databaseFile);
    // The server machine's SYSDBA password (the Firebird package's SYSDBA.password), readable
    // by root only; empty when it cannot be read.
    static QString serverOwnerPassword();

private:
    static void makeUser(fb::Transaction& transaction, const QString& name, int level,
                         Result& result);
    static void makeFirstAdministrator(fb::Transaction& transaction, Result& result);
};

} // namespace mandrol
