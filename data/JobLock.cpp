#include "data/JobLock.h"

#include "data/FirstUseRow.h"
#include "data/fb/DbError.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"

#include <ibase.h>

namespace mandrol
{

namespace
{

// A holder that commits while we wait leaves an update conflict behind; the row is free then.
constexpr int kAttempts = 3;

// True when locked, false when the job's row is missing.
bool lockRow(fb::Transaction& transaction, const QString& job)
{
    // FOR UPDATE makes it a locking statement, which runs in the writing transaction.
    fb::Statement lock(transaction, QStringLiteral("SELECT JOBNAVN FROM JOBLAAS WHERE JOBNAVN = ? "
                                                   "FOR UPDATE WITH LOCK"));
    lock.execute({job});
    return lock.next();
}

} // namespace

const QString JobLock::DeMarsImport = QStringLiteral("DEMARSIMPORT");
const QString JobLock::PostalCodeImport = QStringLiteral("POSTNRIMPORT");
const QString JobLock::EnkadreringCalculation = QStringLiteral("ENKADRERING");
const QString JobLock::FirstAdministrator = QStringLiteral("FOERSTEBRUGER");

void JobLock::take(fb::Transaction& transaction, const QString& job)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        try {
            if (lockRow(transaction, job))
                return;
            FirstUseRow::create(transaction.attachment(),
                                QStringLiteral("INSERT INTO JOBLAAS (JOBNAVN) VALUES (?)"), {job});
        } catch (const fb::DbError& error) {
            if (error.hasCode(isc_lock_timeout))
                throw Busy{};
            if (!error.hasCode(isc_update_conflict))
                throw;
        }
    }
    throw Busy{};
}

} // namespace mandrol
