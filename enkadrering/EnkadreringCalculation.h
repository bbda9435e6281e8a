#pragma once

#include <QList>
#include <functional>
#include <memory>

namespace mandrol
{

namespace fb
{
class Statement;
class Transaction;
} // namespace fb

// Copies every member's current enkadrering (from HentAktuelTjenudn) into ENHED of STAMKORT.
// Members are updated in key order, a batch at a time, so that a progress bar can follow;
// every member's row is written, also when its value does not change. Nothing is committed.
class EnkadreringCalculation
{
public:
    // Told the number of members done and the number of members in all.
    using Progress = std::function<void(int done, int total)>;

    explicit EnkadreringCalculation(fb::Transaction& transaction);
    ~EnkadreringCalculation();

    // Throws fb::DbError at the first member that cannot be updated; the members before it
    // stay updated.
    void run(const Progress& progress);

private:
    QList<int> memberKeys() const;
    void updateBatch(const QList<int>& keys);
    void updateMembers(int firstKey, int lastKey);

    fb::Transaction& m_transaction;
    std::unique_ptr<fb::Statement> m_update; // prepared once for all batches
};

} // namespace mandrol
