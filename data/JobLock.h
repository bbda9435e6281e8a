#pragma once

#include <QString>

namespace mandrol
{

namespace fb
{
class Transaction;
}

// Lets one workstation at a time run a bulk job (an import, the calculation, the making of the
// first administrator): the job's row of JOBLAAS, locked in the transaction the job writes in.
// The lock holds until that transaction commits, so a job commits when it ends.
class JobLock
{
public:
    static const QString DeMarsImport;
    static const QString PostalCodeImport;
    static const QString EnkadreringCalculation;
    static const QString FirstAdministrator;

    // Thrown when another workstation held the job for the whole lock timeout.
    struct Busy {
    };

    static void take(fb::Transaction& transaction, const QString& job);
};

} // namespace mandrol
