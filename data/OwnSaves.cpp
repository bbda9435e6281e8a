/*
 * Keeps one static table with a map for each transaction, from a row to the version it last saved,
 * so windows using the same transaction share it. Each save gets a rising serial, which tells old
 * entries from new when a map is trimmed.
 */
#include "data/OwnSaves.h"

#include <QHash>

namespace mandrol
{

namespace
{

struct Save {
    QVariantList version;
    quint64 serial = 0;
};

struct Saves {
    QHash<QString, Save> rows;
    quint64 lastSerial = 0;

    // Once twice the kept number, the older half goes in one sweep.
    void dropOldest()
    {
        if (rows.size() < 2 * OwnSaves::KeptSaves)
            return;
        // With 2000 rows and a last serial of 2500, serials up to 1500 go. The serial rises at
        // every insert and so is at least the number of rows, which keeps the subtraction from
        // wrapping.
        const quint64 oldestKept = lastSerial - OwnSaves::KeptSaves;
        rows.removeIf(
            [oldestKept](const auto& entry) { return entry.value().serial <= oldestKept; });
    }
};

QHash<const fb::Transaction*, Saves>& savesOf()
{
    static QHash<const fb::Transaction*, Saves> saves;
    return saves;
}

} // namespace

void OwnSaves::remember(const fb::Transaction& transaction, const QString& row,
                        const QVariantList& version)
{
    Saves& saves = savesOf()[&transaction];
    saves.rows.insert(row, {version, ++saves.lastSerial});
    saves.dropOldest();
}

void OwnSaves::forget(const fb::Transaction& transaction, const QString& row)
{
    const auto saves = savesOf().find(&transaction);
    if (saves != savesOf().end())
        saves->rows.remove(row);
}

bool OwnSaves::isOwn(const fb::Transaction& transaction, const QString& row,
                     const QVariantList& version)
{
    // Unlike the [] in remember, this adds no entry for an unknown transaction.
    const auto saves = savesOf().constFind(&transaction);
    return saves != savesOf().cend() && saves->rows.value(row).version == version;
}

int OwnSaves::keptCount(const fb::Transaction& transaction)
{
    return int(savesOf().value(&transaction).rows.size());
}

} // namespace mandrol
