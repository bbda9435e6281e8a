#include "settings/ExtraColumnList.h"

namespace mandrol
{

ExtraColumnList::ExtraColumnList(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The toolkit's tick boxes keep one size; these grow with the words beside them.
    setStyleSheet(QStringLiteral("QListView::indicator { width: %1px; height: %1px; }")
                      .arg(fontMetrics().ascent()));
    // Room between the entries, so that neighbouring boxes do not touch at any font size.
    setSpacing(std::max(2, fontMetrics().height() / 8));
}

void ExtraColumnList::setColumns(const QList<ExtraColumn>& columns)
{
    clear();
    for (const ExtraColumn& column : columns) {
        auto* item = new QListWidgetItem(column.name, this);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(column.checked ? Qt::Checked : Qt::Unchecked);
    }
}

QList<ExtraColumn> ExtraColumnList::columns() const
{
    QList<ExtraColumn> columns;
    for (int row = 0; row < count(); ++row)
        columns.append({item(row)->text(), item(row)->checkState() == Qt::Checked});
    return columns;
}

bool ExtraColumnList::hasSelection() const
{
    // Focus alone makes an entry current without selecting it.
    return currentItem() && currentItem()->isSelected();
}

void ExtraColumnList::moveSelected(int step)
{
    const int from = currentRow();
    const int to = from + step;
    if (!hasSelection() || to < 0 || to >= count())
        return;
    insertItem(to, takeItem(from));
    setCurrentRow(to);
}

} // namespace mandrol
