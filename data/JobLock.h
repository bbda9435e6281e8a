#pragma once

#include <QString>
#include <chrono>
#include <functional>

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

    // How long a job waits for another workstation's run of it.
    static constexpr std::chrono::milliseconds WaitLimit{10000};

    // Thrown when another workstation held the job for the whole wait.
    struct Busy {
    };
    // Thrown when the waiting report asked to stop waiting.
    struct Cancelled {
    };
    // Told, while another workstation holds the job, how long it has waited so far; false stops
    // the wait. Called about ten times a second.
    using Waiting = std::function<bool(std::chrono::milliseconds waited)>;

    static void take(fb::Transaction& transaction, const QString& job, const Waiting& waiting = {});
};

} // namespace mandrol
