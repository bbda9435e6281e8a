#pragma once

#include <QString>

namespace mandrol
{

namespace fb
{
class DbError;
}

// Database refusals in words office staff understand: a Danish sentence for the refusals users
// meet (a key already used, a value too long, a row locked by another workstation), followed
// by the database's own message.
class DbErrorText
{
public:
    static QString describe(const QString& databaseMessage);
    // Shows the refusal in an error box.
    static void show(const fb::DbError& error);
};

} // namespace mandrol
