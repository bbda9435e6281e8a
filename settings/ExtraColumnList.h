#pragma once

#include "settings/ExtraColumns.h"

#include <QListWidget>

namespace mandrol
{

// The check list of the record card's extra columns, in the order the card shows them.
class ExtraColumnList : public QListWidget
{
    Q_OBJECT

public:
    explicit ExtraColumnList(QWidget* parent = nullptr);

    void setColumns(const QList<ExtraColumn>& columns);
    QList<ExtraColumn> columns() const;

    bool hasSelection() const;
    // Swaps the selected entry with its neighbour `step` places away (-1 up, 1 down); the
    // entry keeps its check box and stays selected. Nothing happens at either end.
    void moveSelected(int step);
};

} // namespace mandrol
