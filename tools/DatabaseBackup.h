#pragma once

#include "data/SetupError.h"
#include "data/fb/Attachment.h"
#include "data/fb/BackupService.h"

#include <QString>

namespace mandrol
{

namespace fb
{
class DbError;
}

// Backs a database up into a backup file (the gbak format) and restores one into a new
// database, through the backup service of the engine that holds the database: the embedded
// engine for a local file, the server for a served one. Throws SetupError with the reason.
class DatabaseBackup
{
public:
    // Never overwrites an existing local file; a local file left half written is removed.
    static void backup(const fb::ConnectionParams& database, const QString& backupFile,
                       const fb::BackupService::LineHandler& onLine = {});
    // Never replaces an existing database; a local database left half restored is removed.
    static void restore(const QString& backupFile, const fb::ConnectionParams& database,
                        const fb::BackupService::LineHandler& onLine = {});

private:
    // A backup file that ends early leaves a database the engine keeps shut down; it is
    // removed again and the restore reported as failed.
    static void checkRestored(const QString& backupFile, const fb::ConnectionParams& database);
    static fb::BackupService serviceFor(const fb::ConnectionParams& database);
    static SetupError failure(const QString& what, const fb::ConnectionParams& database,
                              const fb::DbError& error, const QString& cause = {});
};

} // namespace mandrol
