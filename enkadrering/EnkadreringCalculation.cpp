#include "enkadrering/EnkadreringCalculation.h"

#include "data/fb/DbError.h"
#include "data/fb/Statement.h"

#include <algorithm>

namespace mandrol
{

namespace
{

// Enough steps for a smooth progress bar without a statement per member.
constexpr int kProgressSteps = 100;

// The empty text counts as no enkadrering, as it does when a member row is saved by hand.
const QString kUpdateMembers =
    QStringLiteral("UPDATE STAMKORT S SET S.ENHED = NULLIF((SELECT FIRST 1 A.ENKADRERING "
                   "FROM HENTAKTUELTJENUDN(S.PERSONID) A), '') WHERE S.PERSONID BETWEEN ? AND ?");

} // namespace

EnkadreringCalculation::EnkadreringCalculation(fb::Transaction& transaction)
    : m_transaction(transaction)
{
}

EnkadreringCalculation::~EnkadreringCalculation() = default;

void EnkadreringCalculation::run(const Progress& progress)
{
    const QList<int> keys = memberKeys();
    const int total = int(keys.size());
    const int batchSize = std::max(1, (total + kProgressSteps - 1) / kProgressSteps);
    m_update = std::make_unique<fb::Statement>(m_transaction, kUpdateMembers);
    progress(0, total);
    for (int done = 0; done < total; done += batchSize) {
        updateBatch(keys.mid(done, batchSize));
        progress(std::min(done + batchSize, total), total);
    }
}

QList<int> EnkadreringCalculation::memberKeys() const
{
    fb::Statement select(m_transaction,
                         QStringLiteral("SELECT PERSONID FROM STAMKORT ORDER BY PERSONID"));
    select.execute();
    QList<int> keys;
    while (select.next())
        keys.append(select.value(0).toInt());
    return keys;
}

void EnkadreringCalculation::updateBatch(const QList<int>& keys)
{
    try {
        updateMembers(keys.first(), keys.last());
    } catch (const fb::DbError&) {
        // A failed statement is undone as a whole: redo the batch member by member so that
        // the members before the failing one stay updated.
        if (keys.size() == 1)
            throw;
        for (int key : keys)
            updateMembers(key, key);
    }
}

void EnkadreringCalculation::updateMembers(int firstKey, int lastKey)
{
    m_update->execute({firstKey, lastKey});
}

} // namespace mandrol
