#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace mandrol
{

namespace fb
{
class Transaction;
}

// The rows of one per-person table, read with one statement and kept by member in the
// statement's order, so that a collection needs no statement per member. (Not every
// per-person table has an index on PERSONID.)
class DetailRows
{
public:
    // `sql` selects PERSONID and the wanted columns, ordered as the report lists them.
    DetailRows(fb::Transaction& transaction, const QString& sql);

    QList<QVariantMap> of(int personId) const { return m_rows.value(personId); }

private:
    QHash<int, QList<QVariantMap>> m_rows;
};

} // namespace mandrol
