#pragma once

#include "ui/MessageService.h"

#include <QString>

namespace mandrol
{

namespace fb
{
class DbError;
}

// Database failures in words office staff understand: a Danish sentence saying what happened
// and what to do (the connection lost, a row held by another workstation, the database's drive
// full, a key already used, a value too long). The database's own message, in English, is kept
// apart for whoever helps them: the box shows it under "Vis detaljer".
class DbErrorText
{
public:
    static QString describe(const fb::DbError& error);
    // The failure of the commit that ends the run, when the program is being closed.
    static QString describeAtEnd(const fb::DbError& error);
    // Why a first connection to a database on a server failed (the server unknown, not
    // answering, the database not found there, the login refused), in one Danish sentence.
    static QString describeConnectionFailure(const fb::DbError& error, const QString& server,
                                             const QString& path);
    // The server's own message; empty when the failure was put in Danish by the program itself.
    static QString details(const fb::DbError& error);
    // The error box of the failure, the server's message under "Vis detaljer".
    static Message message(const fb::DbError& error, const QString& title = QStringLiteral("Fejl"));
    // Shows that box.
    static void show(const fb::DbError& error, const QString& title = QStringLiteral("Fejl"));
    static void showAtEnd(const fb::DbError& error, const QString& title = QStringLiteral("Fejl"));
};

} // namespace mandrol
