/*
 * Maps levels 0 to 2 to Firebird roles and builds the SQL that creates, changes and drops the
 * users holding them. grantLevelRights() must run before a user is given one of the two lower
 * roles, since it creates them. Names and passwords become part of the statement text, so they
 * pass checkedName() and passwordLiteral() on the way to run(). Memberships are read back from
 * RDB$USER_PRIVILEGES and turned into levels by levelOf(). Nothing here commits; that is left to
 * the owner of the transaction.
 */
#include "data/ServerUsers.h"

#include "data/fb/DbError.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"

#include <QRegularExpression>
#include <QStringList>

namespace mandrol
{

namespace
{

// RDB$RELATION_TYPE of a global temporary table (rows kept per connection or per transaction).
constexpr int kTemporaryTables[] = {4, 5};
const QString kUsers = QStringLiteral("BRUGERE");
const QString kCriteria = QStringLiteral("KRITERIER");
// Written by the database's triggers only, so that no user can alter what was recorded.
const QStringList kChangeRecord = {QStringLiteral("AENDRINGSLOG"), QStringLiteral("AENDRINGSFELT")};
// The grant on this table's unit column is made only when the table is found, so a database
// without it can still be prepared.
const QString kMembers = QStringLiteral("STAMKORT");
const QString kMembersUnit = QStringLiteral("ENHED");

QStringList namesOf(fb::Transaction& transaction, const QString& sql)
{
    fb::Statement statement(transaction, sql);
    statement.execute();
    QStringList names;
    // System tables can return names padded with blanks. Untrimmed, an existing role would not be
    // recognised and would be created again.
    while (statement.next())
        names.append(statement.value(0).toString().trimmed());
    return names;
}

// Temporary tables are in both lists: "all" drives the grants and "temporary" only widens them for
// the read-only role.
struct TableKinds {
    QStringList all;
    QStringList temporary;
};

// The users' own tables (PLG$...), where the database is its own security database, are the
// server's: no role may touch them.
TableKinds tables(fb::Transaction& transaction)
{
    TableKinds kinds;
    fb::Statement statement(transaction,
                            QStringLiteral("SELECT RDB$RELATION_NAME, RDB$RELATION_TYPE FROM "
                                           "RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                           "AND RDB$RELATION_NAME NOT STARTING WITH 'PLG$' "
                                           "ORDER BY RDB$RELATION_NAME"));
    statement.execute();
    while (statement.next()) {
        const QString name = statement.value(0).toString().trimmed();
        kinds.all.append(name);
        // A NULL type reads as 0 and so counts as an ordinary table.
        if (std::ranges::find(kTemporaryTables, statement.value(1).toInt()) !=
            std::end(kTemporaryTables))
            kinds.temporary.append(name);
    }
    return kinds;
}

} // namespace

QString ServerUsers::roleOf(int level)
{
    switch (level) {
    case 0:
        return QLatin1String(AdministratorRole);
    case 1:
        return QLatin1String(FullAccessRole);
    // Any other number, negative ones included, gets the role with the fewest rights.
    default:
        return QLatin1String(ReadOnlyRole);
    }
}

// The inverse of roleOf(), found by trying its three levels so that the names stand in one place.
// A role that is not a level role gives nullopt, which lets callers pass over it.
std::optional<int> ServerUsers::levelOf(const QString& role)
{
    for (int level = 0; level <= 2; ++level)
        if (role.trimmed() == roleOf(level))
            return level;
    return std::nullopt;
}

// Can be run again on a prepared database: roles are created only when missing and Firebird
// accepts a repeated GRANT. Run it again after an update adds tables, generators or procedures,
// since only those present now receive rights.
void ServerUsers::grantLevelRights(fb::Transaction& transaction)
{
    const QStringList roles =
        namesOf(transaction, QStringLiteral("SELECT RDB$ROLE_NAME FROM RDB$ROLES"));
    // The administrator role is neither created nor granted anything here.
    for (const auto* role : {FullAccessRole, ReadOnlyRole})
        if (!roles.contains(QLatin1String(role)))
            run(transaction, QStringLiteral("CREATE ROLE ") + QLatin1String(role));
    const QString full = QLatin1String(FullAccessRole);
    const QString readOnly = QLatin1String(ReadOnlyRole);
    const TableKinds kinds = tables(transaction);
    for (const QString& table : kinds.all) {
        // Only the administrator changes the users; printing needs the criteria and work tables.
        const bool onlyRead = table == kUsers || kChangeRecord.contains(table);
        // BRUGERE and the two change tables give SELECT even to the full access role; other tables
        // give ALL.
        run(transaction,
            QStringLiteral("GRANT %1 ON %2 TO %3")
                .arg(onlyRead ? QStringLiteral("SELECT") : QStringLiteral("ALL"), table, full));
        // For the read-only role KRITERIER and the temporary tables give ALL, while a table such
        // as STAMKORT gives SELECT.
        const bool printing = table == kCriteria || kinds.temporary.contains(table);
        run(transaction,
            QStringLiteral("GRANT %1 ON %2 TO %3")
                .arg(printing ? QStringLiteral("ALL") : QStringLiteral("SELECT"), table, readOnly));
    }
    // The record card report brings every member's unit up to date before it prints.
    if (kinds.all.contains(kMembers))
        run(transaction,
            QStringLiteral("GRANT UPDATE (%1) ON %2 TO %3").arg(kMembersUnit, kMembers, readOnly));
    const QStringList generators =
        namesOf(transaction, QStringLiteral("SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS "
                                            "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                            "AND RDB$GENERATOR_NAME NOT STARTING WITH 'PLG$'"));
    const QStringList procedures =
        namesOf(transaction, QStringLiteral("SELECT RDB$PROCEDURE_NAME FROM RDB$PROCEDURES "
                                            "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    // Firebird keeps these rights apart from table rights: a role with ALL on a table still needs
    // USAGE to draw a number from a generator itself.
    for (const QString& role : {full, readOnly}) {
        for (const QString& generator : generators)
            run(transaction,
                QStringLiteral("GRANT USAGE ON GENERATOR %1 TO %2").arg(generator, role));
        for (const QString& procedure : procedures)
            run(transaction,
                QStringLiteral("GRANT EXECUTE ON PROCEDURE %1 TO %2").arg(procedure, role));
    }
}

// Answers from the roles granted to the connected user, not from the role the connection is using.
// The text is empty when none of them is a level role.
QString ServerUsers::grantedRole(fb::Transaction& transaction)
{
    // Object type 13: a role; privilege M: membership.
    fb::Statement statement(transaction,
                            QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$USER_PRIVILEGES "
                                           "WHERE RDB$USER = CURRENT_USER AND RDB$OBJECT_TYPE = 13 "
                                           "AND RDB$PRIVILEGE = 'M'"));
    statement.execute();
    std::optional<int> best;
    while (statement.next()) {
        const std::optional<int> level = levelOf(statement.value(0).toString());
        // A lower level has more rights, so the smallest wins: a user granted levels 2 and 1 gets
        // the role of level 1.
        if (level && (!best || *level < *best))
            best = level;
    }
    return best ? roleOf(*best) : QString();
}

// ANNA_2 passes; anna, 2ANNA and ÅSE do not. The owner's name is refused too, so the methods for
// ordinary users cannot change or drop it.
bool ServerUsers::isValidName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    return pattern.match(name).hasMatch() && name != QLatin1String(Owner) &&
           !name.startsWith(QStringLiteral("RDB$"));
}

QString ServerUsers::nameRule()
{
    return QStringLiteral("Et brugernavn på en databaseserver må kun indeholde bogstaverne A-Z, "
                          "tal og _ og skal begynde med et bogstav; SYSDBA er databasens ejer.");
}

bool ServerUsers::exists(fb::Transaction& transaction, const QString& name)
{
    try {
        // An ordinary query takes parameters, so the name needs no check and the owner can be
        // looked up as well.
        fb::Statement statement(transaction,
                                QStringLiteral("SELECT 1 FROM SEC$USERS WHERE SEC$USER_NAME = ?"));
        return !statement.executeRow({name}).isEmpty();
    } catch (const fb::DbError&) {
        // A security database of its own has no user tables until its first user is made.
        return false;
    }
}

void ServerUsers::create(fb::Transaction& transaction, const QString& name, const QString& password,
                         int level)
{
    // checkedName() throws before anything is run, and the GRANT below relies on that when it uses
    // the name as it is. The plugin is named because Firebird keeps separate users for each
    // plugin; the statements that alter or drop must name the same one.
    run(transaction, QStringLiteral("CREATE USER %1 PASSWORD %2 USING PLUGIN Srp")
                         .arg(checkedName(name), passwordLiteral(password)));
    run(transaction, QStringLiteral("GRANT %1 TO %2").arg(roleOf(level), name));
}

void ServerUsers::setOwnerPassword(fb::Transaction& transaction, const QString& password)
{
    const QString owner = QLatin1String(Owner);
    // The owner's name is a constant that checkedName() would refuse, so it is put in directly.
    // One arg() call fills all three places in a single pass, so a "%3" inside the password stays
    // as typed.
    run(transaction,
        QStringLiteral("%1 USER %2 PASSWORD %3 USING PLUGIN Srp")
            .arg(exists(transaction, owner) ? QStringLiteral("ALTER") : QStringLiteral("CREATE"),
                 owner, passwordLiteral(password)));
}

void ServerUsers::setLevel(fb::Transaction& transaction, const QString& name, int level)
{
    // The old level roles must go first. A user moved from level 1 to 2 would otherwise hold both,
    // and grantedRole() would still answer with level 1.
    revokeLevelRoles(transaction, name);
    run(transaction, QStringLiteral("GRANT %1 TO %2").arg(roleOf(level), checkedName(name)));
}

void ServerUsers::setPassword(fb::Transaction& transaction, const QString& name,
                              const QString& password)
{
    run(transaction, QStringLiteral("ALTER USER %1 PASSWORD %2 USING PLUGIN Srp")
                         .arg(checkedName(name), passwordLiteral(password)));
}

void ServerUsers::setOwnPassword(fb::Transaction& transaction, const QString& password)
{
    // Names no user, so it can reach only the account of the connection it runs on.
    run(transaction, QStringLiteral("ALTER CURRENT USER SET PASSWORD %1 USING PLUGIN Srp")
                         .arg(passwordLiteral(password)));
}

void ServerUsers::drop(fb::Transaction& transaction, const QString& name)
{
    if (!isValidName(name)) // a row the server never had a user for
        return;
    // Done even when the user is already gone. Role grants are stored apart from the user, and a
    // later user of the same name would inherit what was left.
    revokeLevelRoles(transaction, name);
    // DROP USER fails for an unknown user, so a row without one is passed over.
    if (exists(transaction, name))
        run(transaction, QStringLiteral("DROP USER %1 USING PLUGIN Srp").arg(checkedName(name)));
}

// Takes away the level roles only; other roles granted to the user stay.
void ServerUsers::revokeLevelRoles(fb::Transaction& transaction, const QString& name)
{
    fb::Statement granted(transaction,
                          QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$USER_PRIVILEGES "
                                         "WHERE RDB$USER = ? AND RDB$OBJECT_TYPE = 13 "
                                         "AND RDB$PRIVILEGE = 'M'"));
    // Also guards the REVOKE statements below, which use the name unchecked.
    granted.execute({checkedName(name)});
    QStringList roles;
    while (granted.next())
        if (levelOf(granted.value(0).toString()))
            roles.append(granted.value(0).toString().trimmed());
    // Runs after the query has been read to its end, because each REVOKE changes the table that
    // the query reads.
    for (const QString& role : std::as_const(roles))
        run(transaction, QStringLiteral("REVOKE %1 FROM %2").arg(role, name));
}

void ServerUsers::run(fb::Transaction& transaction, const QString& sql)
{
    // The statement is a temporary, so it is gone before the caller prepares the next one.
    fb::Statement(transaction, sql).execute();
}

// The name becomes part of the statement text (user statements take no parameters), so only
// names of the fixed form pass.
QString ServerUsers::checkedName(const QString& name)
{
    if (!isValidName(name))
        throw fb::DbError(QStringLiteral("Brugernavnet %1 kan ikke bruges.\r\n").arg(name) +
                          nameRule());
    return name;
}

// A password literal: its quotes doubled, so the text cannot end the literal.
QString ServerUsers::passwordLiteral(const QString& password)
{
    // Stops an empty password for creating and changing alike, since each of those statements gets
    // its literal here.
    if (password.isEmpty())
        throw fb::DbError(QStringLiteral("En bruger på en databaseserver skal have en "
                                         "adgangskode."));
    QString doubled = password;
    // The password o'k becomes the literal 'o''k', which the server reads back as o'k.
    doubled.replace(u'\'', QStringLiteral("''"));
    return u'\'' + doubled + u'\'';
}

} // namespace mandrol
