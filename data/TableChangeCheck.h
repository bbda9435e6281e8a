#pragma once

#include <QHash>
#include <QStringList>
#include <QVariantList>

namespace mandrol
{

namespace fb
{
class Transaction;
}

// Tells which tables have changed since the last look, cheaply: each table's row count and
// latest change time (RETTETDEN, in the user table BRUGERRETTETDEN), which every insert, update
// and delete moves. What other
// workstations committed and what this one saved both count.
class TableChangeCheck
{
public:
    TableChangeCheck(fb::Transaction& transaction, QStringList tables);

    // The tables changed since the previous look; the first look only takes note.
    QStringList changed();

    // The column of a table's last change time: the user table names it after itself.
    static QString changeStamp(const QString& table);
    // The column of who changed a row last.
    static QString changeSigner(const QString& table);

private:
    QList<QVariantList> look() const;

    fb::Transaction& m_transaction;
    QStringList m_tables;
    QList<QVariantList> m_seen;
};

} // namespace mandrol
