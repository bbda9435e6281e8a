#pragma once

#include "ui/DatasetModel.h"

#include <QTableView>

namespace mandrol
{

// The read-only list of a data window: whole rows selected, the selection shown also without
// the focus, column titles that can be clicked. The selected row and the dataset's current
// row follow each other; choosing a row first leaves a pending row, and when that fails the
// selection stays where it was.
class DbGrid : public QTableView
{
    Q_OBJECT

public:
    explicit DbGrid(QWidget* parent = nullptr);

    void setDataset(Dataset* dataset, const QList<GridColumn>& columns);
    Dataset* dataset() const { return m_model ? m_model->dataset() : nullptr; }
    DatasetModel* datasetModel() const { return m_model; }
    // The width at which every column shows whole beside the row numbers and a scroll bar.
    int widthOfEveryColumn() const;

signals:
    void titleClicked(int column);

private:
    void fitColumns();
    void followDataset();
    void rowChosen(const QModelIndex& current);

    DatasetModel* m_model = nullptr;
    bool m_following = false;
    bool m_modelChanging = false;
    bool m_columnsFitToFields = false;
    int m_columnsWidth = 0;
};

} // namespace mandrol
