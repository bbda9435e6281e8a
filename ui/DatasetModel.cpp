/*
 * Puts the rows of a dataset before Qt's views as a table model. The dataset's signals are passed
 * on as model notifications, and cell text is fetched from the dataset whenever a view asks for
 * it. Columns are looked up by field name and kept as indexes parallel to the column list, so the
 * two must change together within a model reset.
 */
#include "ui/DatasetModel.h"

#include "data/Dataset.h"
#include "ui/Formats.h"

namespace mandrol
{

DatasetModel::DatasetModel(Dataset* dataset, QList<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), m_dataset(dataset), m_columns(std::move(columns))
{
    resolveFields();
    connect(dataset, &Dataset::rowsReset, this, [this] {
        // Fields are resolved again inside the reset, so a view that reads after it finds indexes
        // matching the dataset's present fields.
        beginResetModel();
        resolveFields();
        endResetModel();
    });
    connect(dataset, &Dataset::rowInserted, this, [this](int row) {
        beginInsertRows({}, row, row);
        endInsertRows();
    });
    connect(dataset, &Dataset::rowRemoved, this, [this](int row) {
        beginRemoveRows({}, row, row);
        endRemoveRows();
    });
    connect(dataset, &Dataset::rowUpdated, this, [this](int row) {
        // Without columns the last index would ask for column -1.
        if (!m_columns.isEmpty())
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
}

void DatasetModel::setColumns(const QList<GridColumn>& columns)
{
    beginResetModel();
    m_columns = columns;
    resolveFields();
    endResetModel();
}

void DatasetModel::resolveFields()
{
    m_fieldIndexes.clear();
    for (const GridColumn& column : std::as_const(m_columns))
        m_fieldIndexes.append(m_dataset ? m_dataset->fieldIndex(column.field) : -1);
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    // Cells of a table have no children; the guarded pointer turns null when the dataset is
    // destroyed, which leaves zero rows.
    return parent.isValid() || !m_dataset ? 0 : m_dataset->rowCount();
}

int DatasetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_dataset)
        return QVariant();
    const int field = m_fieldIndexes.value(index.column(), -1);
    if (role == Qt::TextAlignmentRole && field >= 0 && m_dataset->fields()[field].isNumeric())
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return QVariant();
    return Formats::display(m_dataset->valueAt(index.row(), field));
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns[section].title;
    return QVariant();
}

} // namespace mandrol
