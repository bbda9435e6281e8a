#pragma once

#include <QString>

namespace mandrol
{

namespace fb
{
class DbError;
}

// Database failures in words office staff understand: a Danish sentence saying what happened
// and what to do (the connection lost, a row held by another workstation, the database's drive
// full, a key already used, a value too long), followed by the database's own message for whoever
// helps them.
class DbErrorText
{
public:
    static QString describe(const fb::DbError& error);
    // The failure of the commit that ends the run, when the program is being closed.
    static QString describeAtEnd(const fb::DbError& error);
    // Shows the failure in an error box.
    static void show(const fb::DbError& error, const QString& title = QStringLiteral("Fejl"));

private:
    static QString withDetails(const QString& danish, const QString& databaseMessage);
};

} // namespace mandrol
