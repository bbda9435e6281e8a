/*
 * Reduces each table to a signature, its row count and latest change time, and compares it with
 * the one kept from the previous look. changed() has look() fetch all signatures in one query,
 * reports the tables whose signature differs and keeps the new ones as the base for its next call.
 */
#include "data/TableChangeCheck.h"

#include "data/fb/Statement.h"

namespace mandrol
{

QString TableChangeCheck::changeStamp(const QString& table)
{
    return table == QLatin1String("BRUGERE") ? QStringLiteral("BRUGERRETTETDEN")
                                             : QStringLiteral("RETTETDEN");
}

QString TableChangeCheck::changeSigner(const QString& table)
{
    return table == QLatin1String("BRUGERE") ? QStringLiteral("BRUGERRETTETAF")
                                             : QStringLiteral("RETTETAF");
}

TableChangeCheck::TableChangeCheck(fb::Transaction& transaction, QStringList tables)
    : m_transaction(transaction), m_tables(std::move(tables))
{
}

QStringList TableChangeCheck::changed()
{
    const QList<QVariantList> now = look();
    QStringList tables;
    // Nothing is kept before the first call, so it reports no table. Later, a count going from 12
    // to 11 is enough, even if the latest time stands still.
    if (!m_seen.isEmpty())
        for (int i = 0; i < m_tables.size(); ++i)
            if (now.value(i) != m_seen.value(i))
                tables.append(m_tables[i]);
    m_seen = now;
    return tables;
}

// One round trip for all the tables.
QList<QVariantList> TableChangeCheck::look() const
{
    QStringList selects;
    // The index travels as the first column to place each row, since UNION ALL promises no order.
    for (int i = 0; i < m_tables.size(); ++i)
        selects.append(QStringLiteral("SELECT %1, COUNT(*), MAX(%2) FROM %3")
                           .arg(QString::number(i), changeStamp(m_tables[i]), m_tables[i]));
    QList<QVariantList> signatures(m_tables.size());
    if (selects.isEmpty())
        return signatures;
    fb::Statement statement(m_transaction, selects.join(QStringLiteral(" UNION ALL ")));
    statement.execute();
    while (statement.next())
        signatures[statement.value(0).toInt()] = {statement.value(1), statement.value(2)};
    return signatures;
}

} // namespace mandrol
