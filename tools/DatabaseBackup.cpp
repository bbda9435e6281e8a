#include "tools/DatabaseBackup.h"

#include "data/FileErrorText.h"
#include "data/fb/DatabaseLocation.h"
#include "data/fb/DbError.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace mandrol
{

namespace
{

// The embedded engine opens a file for one process only: it cannot lock a file that another
// process holds.
bool heldByAnotherProgram(const QString& engineMessage)
{
    return engineMessage.contains(QStringLiteral("already opened with engine instance")) ||
           engineMessage.contains(QStringLiteral("during \"lock\" operation"));
}

void refuseExisting(const QString& path, const QString& text)
{
    if (QFileInfo::exists(path))
        throw SetupError(text.arg(path));
}

// The embedded engine asks on the console for a further volume when a backup file ends early
// ("Press return to reopen that file, or type a new name ... Name:"). Nobody is there to answer:
// it reads an empty answer from /dev/null and ends the restore, and its prompt goes nowhere.
// The engine's report lines are handed on once standard output is back.
void runWithoutConsole(const fb::BackupService::LineHandler& onLine,
                       const std::function<void(const fb::BackupService::LineHandler&)>& work)
{
    std::freopen("/dev/null", "r", stdin);
    QStringList lines;
    std::fflush(stdout);
    const int savedOutput = ::dup(STDOUT_FILENO);
    const int nowhere = ::open("/dev/null", O_WRONLY);
    ::dup2(nowhere, STDOUT_FILENO);
    ::close(nowhere);
    std::exception_ptr failure;
    try {
        work(onLine ? fb::BackupService::LineHandler(
                          [&lines](const QString& line) { lines.append(line); })
                    : fb::BackupService::LineHandler());
    } catch (...) {
        failure = std::current_exception();
    }
    std::fflush(stdout);
    ::dup2(savedOutput, STDOUT_FILENO);
    ::close(savedOutput);
    for (const QString& line : std::as_const(lines))
        onLine(line);
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace

void DatabaseBackup::backup(const fb::ConnectionParams& database, const QString& backupFile,
                            const fb::BackupService::LineHandler& onLine)
{
    const bool local = !DatabaseLocation::isOnServer(database.location);
    if (local && !QFileInfo::exists(database.location))
        throw SetupError(QStringLiteral("Databasen %1 findes ikke.").arg(database.location));
    refuseExisting(backupFile,
                   QStringLiteral("Filen %1 findes allerede og bliver ikke overskrevet."));
    // The backup holds every member's personal data: it is its owner's alone from its first
    // byte (a server's file is made so where this machine may change it).
    const mode_t previousMask = ::umask(S_IRWXG | S_IRWXO);
    const auto restoreMask = qScopeGuard([previousMask] { ::umask(previousMask); });
    try {
        serviceFor(database).backup(DatabaseLocation::pathOnServer(database.location),
                                    QFileInfo(backupFile).absoluteFilePath(), onLine);
        if (QFileInfo::exists(backupFile))
            QFile::setPermissions(backupFile, QFile::ReadOwner | QFile::WriteOwner);
    } catch (const fb::DbError& error) {
        if (!local)
            throw failure(QStringLiteral("Sikkerhedskopien af databasen %1 kunne ikke tages"),
                          database, error);
        QFile::remove(backupFile);
        // A backup is about as large as the database it copies.
        const QString why =
            FileErrorText::whyNotWritten(backupFile, QFileInfo(database.location).size());
        throw failure(QStringLiteral("Sikkerhedskopien af databasen %1 kunne ikke tages"), database,
                      error, why);
    }
}

void DatabaseBackup::restore(const QString& backupFile, const fb::ConnectionParams& database,
                             const fb::BackupService::LineHandler& onLine)
{
    const bool local = !DatabaseLocation::isOnServer(database.location);
    if (local && !QFileInfo::exists(backupFile))
        throw SetupError(QStringLiteral("Sikkerhedskopien %1 findes ikke.").arg(backupFile));
    if (local)
        refuseExisting(database.location,
                       QStringLiteral("Databasen %1 findes allerede og bliver ikke erstattet. "
                                      "Gendan til et nyt filnavn."));
    const auto restore = [&](const fb::BackupService::LineHandler& handler) {
        serviceFor(database).restore(QFileInfo(backupFile).absoluteFilePath(),
                                     DatabaseLocation::pathOnServer(database.location), handler);
    };
    try {
        if (local) {
            runWithoutConsole(onLine, restore);
            // Its maker's alone, like a new database, until an administrator shares it.
            QFile::setPermissions(database.location, QFile::ReadOwner | QFile::WriteOwner);
        } else {
            restore(onLine);
        }
    } catch (const fb::DbError& error) {
        // Only a file this command made is removed.
        if (local)
            QFile::remove(database.location);
        throw failure(QStringLiteral("Databasen %1 kunne ikke gendannes"), database, error);
    }
    checkRestored(backupFile, database);
}

void DatabaseBackup::checkRestored(const QString& backupFile, const fb::ConnectionParams& database)
{
    try {
        auto attachment = fb::Attachment::connect(database);
        bool online = false;
        {
            fb::Transaction transaction(*attachment);
            online = fb::Statement(transaction,
                                   QStringLiteral("SELECT MON$SHUTDOWN_MODE FROM MON$DATABASE"))
                         .executeScalar()
                         .toInt() == 0;
        }
        if (online)
            return;
        attachment->dropDatabase();
    } catch (const fb::DbError& error) {
        throw failure(QStringLiteral("Den gendannede database %1 kan ikke åbnes"), database, error);
    }
    throw SetupError(QStringLiteral("Sikkerhedskopien %1 er ufuldstændig eller beskadiget. "
                                    "Databasen %2 er ikke gendannet.")
                         .arg(backupFile, database.location));
}

fb::BackupService DatabaseBackup::serviceFor(const fb::ConnectionParams& database)
{
    return fb::BackupService(
        {DatabaseLocation::serviceManager(database.location), database.user, database.password});
}

SetupError DatabaseBackup::failure(const QString& what, const fb::ConnectionParams& database,
                                   const fb::DbError& error, const QString& cause)
{
    QString text = what.arg(database.location);
    if (!DatabaseLocation::isOnServer(database.location) && heldByAnotherProgram(error.message()))
        text += QStringLiteral(": MandROL eller et andet program har databasen åben. Luk "
                               "MandROL og de andre programmer, der bruger den, og prøv igen.");
    else if (!cause.isEmpty())
        text += QStringLiteral(". ") + cause + QStringLiteral("\n\n") + error.message();
    else
        text += QStringLiteral(":\n") + error.message();
    return SetupError(text);
}

} // namespace mandrol
