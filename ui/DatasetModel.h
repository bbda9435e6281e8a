#pragma once

#include "data/Dataset.h" // QPointer needs the complete type

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>

namespace mandrol
{

struct GridColumn {
    QString field;
    QString title;
    int width = 0; // design pixels; 0: none given, taken from the field's width
};

// The one table model every grid uses: the rows of a dataset, the columns chosen by the
// window, values shown as Formats::display writes them.
class DatasetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    DatasetModel(Dataset* dataset, QList<GridColumn> columns, QObject* parent = nullptr);

    Dataset* dataset() const { return m_dataset; }
    const QList<GridColumn>& columns() const { return m_columns; }
    void setColumns(const QList<GridColumn>& columns);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QPointer<Dataset> m_dataset;
    QList<GridColumn> m_columns;
    QList<int> m_fieldIndexes;

    void resolveFields();
};

} // namespace mandrol
