/*
 * Runs the statement once and groups its rows by PERSONID, each row a map from column name to
 * value. Appending keeps the statement's order within a member.
 */
#include "reports/DetailRows.h"

#include "data/fb/Statement.h"

namespace mandrol
{

DetailRows::DetailRows(fb::Transaction& transaction, const QString& sql)
{
    fb::Statement select(transaction, sql);
    select.execute();
    const int personColumn = select.columnIndex(QStringLiteral("PERSONID"));
    while (select.next()) {
        QVariantMap row;
        for (int i = 0; i < select.columnCount(); ++i)
            row.insert(select.column(i).name, select.value(i));
        m_rows[select.value(personColumn).toInt()].append(row);
    }
}

} // namespace mandrol
