#include "data/JobLock.h"

#include "data/FirstUseRow.h"
#include "data/fb/DbError.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"

#include <QElapsedTimer>
#include <QThread>

namespace mandrol
{

namespace
{

constexpr std::chrono::milliseconds kProbeInterval{100};

// True when locked, false when the job's row is missing.
bool lockRow(fb::Transaction& transaction, const QString& job)
{
    // FOR UPDATE makes it a locking statement, which runs in the writing transaction.
    fb::Statement lock(transaction, QStringLiteral("SELECT JOBNAVN FROM JOBLAAS WHERE JOBNAVN = ? "
                                                   "FOR UPDATE WITH LOCK"));
    lock.execute({job});
    return lock.next();
}

// Looks in a transaction of its own that does not wait, so that the wait stays ours to show and
// to end; makes the job's row on first use.
bool isHeldElsewhere(fb::Attachment& attachment, const QString& job)
{
    fb::Transaction probe(attachment, fb::Transaction::Kind::ReadCommitted,
                          fb::Transaction::NoWait);
    try {
        if (!lockRow(probe, job))
            FirstUseRow::create(attachment,
                                QStringLiteral("INSERT INTO JOBLAAS (JOBNAVN) VALUES (?)"), {job});
        return false;
    } catch (const fb::DbError& error) {
        if (error.rowLocked())
            return true;
        throw;
    }
}

// Another workstation can take the job between the probe and here; a holder that commits while
// we wait leaves an update conflict behind.
bool tryLock(fb::Transaction& transaction, const QString& job)
{
    try {
        return lockRow(transaction, job);
    } catch (const fb::DbError& error) {
        if (error.rowLocked())
            return false;
        throw;
    }
}

} // namespace

const QString JobLock::DeMarsImport = QStringLiteral("DEMARSIMPORT");
const QString JobLock::PostalCodeImport = QStringLiteral("POSTNRIMPORT");
const QString JobLock::EnkadreringCalculation = QStringLiteral("ENKADRERING");
const QString JobLock::FirstAdministrator = QStringLiteral("FOERSTEBRUGER");

void JobLock::take(fb::Transaction& transaction, const QString& job, const Waiting& waiting)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (!isHeldElsewhere(transaction.attachment(), job) && tryLock(transaction, job))
            return;
        const std::chrono::milliseconds waited{clock.elapsed()};
        if (waited >= WaitLimit)
            throw Busy{};
        if (waiting && !waiting(waited))
            throw Cancelled{};
        QThread::msleep(kProbeInterval.count());
    }
}

} // namespace mandrol
