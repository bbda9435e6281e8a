/*
 * Looks for given texts in the text columns of the database. textColumns() takes the columns from
 * Firebird's system tables, so a new table is searched without a change here, and columnsHolding()
 * then runs one count for each pair of column and text.
 */
#include "common/PersonalDataSearch.h"

#include "data/fb/Statement.h"

namespace mandrol::test
{

namespace
{

struct Column {
    QString table;
    QString name;
};

// Character and text columns: 14 CHAR, 37 VARCHAR, 261 with sub-type 1 a text blob.
QList<Column> textColumns(fb::Transaction& transaction)
{
    // System names are padded with blanks, hence TRIM. Views are left out, as they only repeat
    // what tables hold.
    fb::Statement select(
        transaction,
        QStringLiteral("SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME) "
                       "FROM RDB$RELATION_FIELDS RF "
                       "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                       "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                       "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL "
                       "AND R.RDB$RELATION_NAME NOT STARTING WITH 'PLG$' "
                       "AND (F.RDB$FIELD_TYPE IN (14, 37) "
                       "OR (F.RDB$FIELD_TYPE = 261 AND F.RDB$FIELD_SUB_TYPE = 1))"));
    select.execute();
    QList<Column> columns;
    while (select.next())
        columns.append({select.value(0).toString(), select.value(1).toString()});
    return columns;
}

} // namespace

QStringList columnsHolding(fb::Transaction& transaction, const QStringList& texts)
{
    QStringList found;
    for (const Column& column : textColumns(transaction))
        for (const QString& text : texts) {
            // CONTAINING ignores case and finds the text anywhere in a value. The CAST gives the
            // parameter a type of its own, with room for 100 characters.
            const QVariant count =
                fb::Statement(transaction, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 "
                                                          "CONTAINING CAST(? AS VARCHAR(100))")
                                               .arg(column.table, column.name))
                    .executeScalar({text});
            // A column holding two of the texts is listed twice.
            if (count.toInt() > 0)
                found.append(column.table + QLatin1Char('.') + column.name);
        }
    return found;
}

} // namespace mandrol::test
