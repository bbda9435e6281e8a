#pragma once

#include <QString>
#include <functional>

namespace mandrol::fb
{

// Firebird's backup service (the gbak format), reached through a service manager:
// "service_mgr" for the embedded engine, "host:service_mgr" for a server. The files are
// read and written by the engine that runs the service, so on a server they are the server's.
class BackupService
{
public:
    static constexpr auto EmbeddedServiceManager = "service_mgr";

    struct Params {
        QString serviceManager;
        QString user;
        QString password;
    };
    // Receives each line of the service's verbose report as it comes.
    using LineHandler = std::function<void(const QString&)>;

    explicit BackupService(Params params);

    // Both wait until the service has finished and throw DbError with the engine's reason.
    void backup(const QString& databasePath, const QString& backupFile,
                const LineHandler& onLine = {}) const;
    // Makes a new database; an existing one is never replaced.
    void restore(const QString& backupFile, const QString& databasePath,
                 const LineHandler& onLine = {}) const;

private:
    enum class Action { Backup, Restore };
    void run(Action action, const QString& databasePath, const QString& backupFile,
             const LineHandler& onLine) const;
    // Counts the process's threads while the service runs, for the wait after it.
    void runService(Action action, const QString& databasePath, const QString& backupFile,
                    const LineHandler& onLine, int& threadsWhileRunning) const;

    Params m_params;
};

} // namespace mandrol::fb
