#pragma once

#include <QString>

namespace mandrol
{

namespace fb
{
class DbError;
}

// When the connection to the database is lost, the user is offered to connect anew ("Prøv
// igen"). Once the server answers, the program attaches again, every open window reads its
// tables again at the row it showed, and the user is told that what was not yet committed is
// gone. A window whose tables cannot be read again is closed and named.
class ConnectionRecovery
{
public:
    // Shows the loss and its choices. The new connection is made after the command that met
    // the loss has ended, so that no window is read again or closed under its own feet.
    static void offer(const fb::DbError& error);

private:
    static void ask(const QString& text, const fb::DbError& error);
    static void attempt();
    // The titles of the windows that had to be closed.
    static QStringList reopenWindows();
    static void tellRestored(const QStringList& closedWindows);
};

} // namespace mandrol
