#include "ui/DbGrid.h"

#include "data/Dataset.h"
#include "ui/GridColumnSizes.h"
#include "ui/GuardedCommand.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>

namespace mandrol
{

DbGrid::DbGrid(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DbGrid::titleClicked);
    // The selected row stays marked when the focus is elsewhere in the window.
    QPalette colours = palette();
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    setPalette(colours);
}

void DbGrid::setDataset(Dataset* dataset, const QList<GridColumn>& columns)
{
    delete m_model;
    m_model = new DatasetModel(dataset, columns, this);
    // While rows come and go the view moves its own current row; the dataset's is the one
    // that counts. Connected before the view's own handlers so that these run first.
    const auto changing = [this] { m_modelChanging = true; };
    const auto changed = [this] {
        m_modelChanging = false;
        if (!m_columnsFitToFields)
            fitColumns();
        followDataset();
        // The view places a row that came only after these handlers; show it then.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (const Dataset* data = this->dataset(); data && data->currentRow() >= 0)
                    scrollTo(m_model->index(data->currentRow(), 0));
            },
            Qt::QueuedConnection);
    };
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, changing);
    connect(m_model, &QAbstractItemModel::modelReset, this, changed);
    connect(m_model, &QAbstractItemModel::rowsAboutToBeInserted, this, changing);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, changed);
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, changing);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, changed);
    setModel(m_model);
    m_columnsFitToFields = false;
    fitColumns();
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { rowChosen(current); });
    connect(dataset, &Dataset::currentRowChanged, this, &DbGrid::followDataset);
    followDataset();
}

// Once the dataset knows its fields, their forms and widths size the columns.
void DbGrid::fitColumns()
{
    Dataset* data = dataset();
    m_columnsWidth = GridColumnSizes::fit(*this, data, m_model->columns());
    m_columnsFitToFields = data && !data->fields().isEmpty();
}

int DbGrid::widthOfEveryColumn() const
{
    const int rowNumbers = verticalHeader()->isHidden() ? 0 : verticalHeader()->sizeHint().width();
    return m_columnsWidth + rowNumbers + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
}

void DbGrid::followDataset()
{
    Dataset* data = dataset();
    if (!data || m_following)
        return;
    m_following = true;
    const int row = data->currentRow();
    const QModelIndex index = m_model->index(row, std::max(currentIndex().column(), 0));
    if (row < 0)
        selectionModel()->clear();
    else if (selectionModel()->currentIndex().row() != row ||
             !selectionModel()->isRowSelected(row, {}))
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                     QItemSelectionModel::Rows);
    if (row >= 0)
        scrollTo(index);
    m_following = false;
}

void DbGrid::rowChosen(const QModelIndex& current)
{
    Dataset* data = dataset();
    if (m_following || m_modelChanging || !data || !current.isValid() ||
        current.row() == data->currentRow())
        return;
    // After a refusal, back to the dataset's row once the click that chose this one has been
    // handled.
    if (!GuardedCommand::run([&] { data->moveTo(current.row()); }))
        QTimer::singleShot(0, this, &DbGrid::followDataset);
}

} // namespace mandrol
