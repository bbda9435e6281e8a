#pragma once

#include <QString>
#include <optional>

namespace mandrol
{

namespace fb
{
class Transaction;
}

// Mandrol's users on a server: each a user of the database's own security database (so of no
// other database on the server), working through the role of the user's level. Level 0 works
// as RDB$ADMIN, which in its own security database also manages the users; levels 1 and 2 have
// roles with exactly their rights on the tables. User statements and grants take part in the
// transaction: a rollback (or one to a savepoint) undoes them together with the rows.
class ServerUsers
{
public:
    static constexpr auto AdministratorRole = "RDB$ADMIN";
    static constexpr auto FullAccessRole = "MANDROL_FULD_ADGANG";
    static constexpr auto ReadOnlyRole = "MANDROL_KUN_LAESE";
    // The database's owner, who makes backups and updates on the server machine.
    static constexpr auto Owner = "SYSDBA";

    static QString roleOf(int level);
    static std::optional<int> levelOf(const QString& role);

    // Makes the two roles where missing and grants them the rights of their level on every
    // table, generator and procedure: run again after an update adds a table.
    static void grantLevelRights(fb::Transaction& transaction);
    // The level role granted to the connection's user; empty when none is.
    static QString grantedRole(fb::Transaction& transaction);

    // A name the server takes as it is: A to Z, digits and "_", beginning with a letter, and
    // not the owner's.
    static bool isValidName(const QString& name);
    // Danish text telling which names a server takes.
    static QString nameRule();
    static bool exists(fb::Transaction& transaction, const QString& name);

    static void create(fb::Transaction& transaction, const QString& name, const QString& password,
                       int level);
    // Creates the owner where missing, or gives it this password.
    static void setOwnerPassword(fb::Transaction& transaction, const QString& password);
    // The user works with this level's role only.
    static void setLevel(fb::Transaction& transaction, const QString& name, int level);
    static void setPassword(fb::Transaction& transaction, const QString& name,
                            const QString& password);
    static void setOwnPassword(fb::Transaction& transaction, const QString& password);
    static void drop(fb::Transaction& transaction, const QString& name);

private:
    static void run(fb::Transaction& transaction, const QString& sql);
    static QString checkedName(const QString& name);
    static QString passwordLiteral(const QString& password);
    static void revokeLevelRoles(fb::Transaction& transaction, const QString& name);
};

} // namespace mandrol
