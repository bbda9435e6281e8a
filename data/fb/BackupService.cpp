#include "data/fb/BackupService.h"

#include "data/fb/EngineLockFolder.h"
#include "data/fb/FbApi.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <memory>

using namespace Firebird;

namespace mandrol::fb
{

namespace
{

struct XpbDisposer {
    void operator()(IXpbBuilder* builder) const { builder->dispose(); }
};
using Xpb = std::unique_ptr<IXpbBuilder, XpbDisposer>;

Xpb newXpb(ThrowStatusWrapper& status, unsigned kind)
{
    return Xpb(util()->getXpbBuilder(&status, kind, nullptr, 0));
}

void insertPath(ThrowStatusWrapper& status, IXpbBuilder& spb, unsigned char tag,
                const QString& path)
{
    spb.insertString(&status, tag, QFile::encodeName(path).constData());
}

// The numbers of a service's answer: least significant byte first.
unsigned littleEndian(const unsigned char* bytes, int count)
{
    unsigned value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

// The database named as expected: a database that keeps its own users is reached by its own
// users (and owner) only, whose passwords its own security database checks.
IService* attach(ThrowStatusWrapper& status, const BackupService::Params& params,
                 const QString& databasePath)
{
    Xpb spb = newXpb(status, IXpbBuilder::SPB_ATTACH);
    spb->insertString(&status, isc_spb_expected_db, databasePath.toUtf8().constData());
    if (!params.user.isEmpty())
        spb->insertString(&status, isc_spb_user_name, params.user.toUtf8().constData());
    if (!params.password.isEmpty())
        spb->insertString(&status, isc_spb_password, params.password.toUtf8().constData());
    return provider()->attachServiceManager(&status, params.serviceManager.toUtf8().constData(),
                                            spb->getBufferLength(&status), spb->getBuffer(&status));
}

// Reads one line of the service's report; false once the service has finished. The engine
// reports a failed backup or restore as the error of this query.
bool nextLine(ThrowStatusWrapper& status, IService& service, QString& line)
{
    const unsigned char items[] = {isc_info_svc_line};
    unsigned char buffer[4096];
    service.query(&status, 0, nullptr, sizeof(items), items, sizeof(buffer), buffer);
    if (buffer[0] != isc_info_svc_line)
        return false;
    const unsigned length = littleEndian(buffer + 1, 2);
    if (length > sizeof(buffer) - 3)
        return false;
    line = QString::fromUtf8(reinterpret_cast<const char*>(buffer + 3), int(length));
    return length > 0;
}

int threadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task"))
                   .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                   .size());
}

// An embedded engine's service thread still runs its last steps after the service has
// reported its end; should the process end meanwhile, the engine's shutdown unloads the code
// under it and the process crashes. So the thread is given time to end.
void waitForServiceThread(int countWhileRunning)
{
    if (countWhileRunning == 0)
        return;
    const QDeadlineTimer deadline(2000);
    while (threadCount() >= countWhileRunning && !deadline.hasExpired())
        QThread::msleep(5);
}

} // namespace

BackupService::BackupService(Params params) : m_params(std::move(params)) {}

void BackupService::backup(const QString& databasePath, const QString& backupFile,
                           const LineHandler& onLine) const
{
    run(Action::Backup, databasePath, backupFile, onLine);
}

void BackupService::restore(const QString& backupFile, const QString& databasePath,
                            const LineHandler& onLine) const
{
    run(Action::Restore, databasePath, backupFile, onLine);
}

void BackupService::run(Action action, const QString& databasePath, const QString& backupFile,
                        const LineHandler& onLine) const
{
    if (m_params.serviceManager == QLatin1String(EmbeddedServiceManager))
        EngineLockFolder::settleFor(databasePath);
    int threadsWhileRunning = 0;
    try {
        runService(action, databasePath, backupFile, onLine, threadsWhileRunning);
    } catch (...) {
        waitForServiceThread(threadsWhileRunning);
        throw;
    }
    waitForServiceThread(threadsWhileRunning);
}

void BackupService::runService(Action action, const QString& databasePath,
                               const QString& backupFile, const LineHandler& onLine,
                               int& threadsWhileRunning) const
{
    call([&](ThrowStatusWrapper& status) {
        IService* service = attach(status, m_params, databasePath);
        try {
            Xpb spb = newXpb(status, IXpbBuilder::SPB_START);
            spb->insertTag(&status, action == Action::Backup ? isc_action_svc_backup
                                                             : isc_action_svc_restore);
            insertPath(status, *spb, isc_spb_dbname, databasePath);
            insertPath(status, *spb, isc_spb_bkp_file, backupFile);
            if (action == Action::Restore)
                spb->insertInt(&status, isc_spb_options, isc_spb_res_create);
            if (onLine)
                spb->insertTag(&status, isc_spb_verbose);
            service->start(&status, spb->getBufferLength(&status), spb->getBuffer(&status));
            if (m_params.serviceManager == QLatin1String(EmbeddedServiceManager))
                threadsWhileRunning = threadCount();
            QString line;
            while (nextLine(status, *service, line)) {
                if (onLine)
                    onLine(line);
            }
        } catch (...) {
            service->release();
            throw;
        }
        service->detach(&status);
    });
}

} // namespace mandrol::fb
