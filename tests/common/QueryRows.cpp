/*
 * Runs a query and turns each row into one string, in the order the query returns them, so compare
 * whole lists only with an ORDER BY.
 */
#include "common/QueryRows.h"

#include "data/fb/Statement.h"

namespace mandrol::test
{

QStringList rowsOf(fb::Transaction& transaction, const QString& sql)
{
    fb::Statement select(transaction, sql);
    select.execute();
    QStringList rows;
    while (select.next()) {
        QStringList values;
        for (int i = 0; i < select.columnCount(); ++i)
            values.append(select.value(i).toString());
        rows.append(values.join(QLatin1Char('|')));
    }
    return rows;
}

} // namespace mandrol::test
