/*
 * Keeps a data source's rows in memory and answers look-ups by row and column, and by master value
 * once linkToMaster() has built its index. The index is a snapshot, so the detail column must be
 * there before linking.
 */
#include "reports/engine/Pipeline.h"

namespace mandrol
{

Pipeline::Pipeline(QString name, QStringList columns, QList<QVariantList> rows)
    : m_name(std::move(name)), m_columns(std::move(columns)), m_rows(std::move(rows))
{
}

int Pipeline::columnIndex(const QString& column) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Pipeline::value(int row, const QString& column) const
{
    return value(row, columnIndex(column));
}

QVariant Pipeline::value(int row, int column) const
{
    // A row may be shorter than the column list; its absent values read as empty, as do row or
    // column -1.
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_rows[row].size())
        return QVariant();
    return m_rows[row][column];
}

void Pipeline::addColumn(const QString& column, const std::function<QVariant(int row)>& value)
{
    m_columns.append(column);
    for (int row = 0; row < rowCount(); ++row)
        m_rows[row].append(value(row));
}

void Pipeline::linkToMaster(const QString& master, const QString& masterColumn,
                            const QString& detailColumn)
{
    m_master = master;
    m_masterColumn = masterColumn;
    m_index.clear();
    const int column = columnIndex(detailColumn);
    // Keys are compared as text, so a master value of 12 finds rows holding "12". Rows are
    // appended in ascending order.
    for (int row = 0; row < rowCount(); ++row)
        m_index[value(row, column).toString()].append(row);
}

QList<int> Pipeline::rowsFor(const QVariant& masterValue) const
{
    return m_index.value(masterValue.toString());
}

} // namespace mandrol
