/*
 * Lets the user pick a row of one dataset and stores that row's key in a field of another. The
 * field's value is looked up in the list to find the row to show, and a choice goes the other way,
 * from row to key. Both directions depend on the list's rows, so a reset of its model sizes the
 * drop-down and looks up the key again.
 */
#include "ui/DbLookupCombo.h"

#include "data/Dataset.h"
#include "ui/FieldLooks.h"
#include "ui/GridColumnSizes.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace mandrol
{

namespace
{

// Cuts trailing blanks only, so a padded "AB  " matches "AB" while leading blanks still count.
QString keyText(const QVariant& value)
{
    QString text = value.toString();
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

} // namespace

DbLookupCombo::DbLookupCombo(QWidget* parent) : QComboBox(parent)
{
    auto* view = new QTableView(this);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->verticalHeader()->hide();
    view->horizontalHeader()->hide();
    view->setShowGrid(false);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setView(view);
    // The rows come when the tables open, after the box was first shown.
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(&m_link, &DataLink::refreshNeeded, this, &DbLookupCombo::refresh);
    connect(this, &QComboBox::activated, this, &DbLookupCombo::chosen);
}

void DbLookupCombo::setLookup(Dataset* list, const QString& keyField,
                              const QList<GridColumn>& columns, int shownColumn)
{
    m_list = list;
    m_keyField = keyField;
    // A repeated call replaces the model, and the old one's connections go with it.
    delete m_model;
    m_model = new DatasetModel(list, columns, this);
    setModel(m_model);
    setModelColumn(shownColumn);
    fitList();
    // A key looked up before the rows arrived finds nothing, so the lookup is repeated after each
    // reset.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        fitList();
        refresh();
    });
    refresh();
}

void DbLookupCombo::bind(Dataset* dataset, const QString& field)
{
    m_link.bind(dataset, field);
}

void DbLookupCombo::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    refresh();
}

void DbLookupCombo::setListWidth(int designPixels)
{
    m_listWidth = designPixels;
    fitList();
}

// The open list is as wide as its columns need, and at least its given width.
void DbLookupCombo::fitList()
{
    // The cast holds because the constructor installs a QTableView; another kind of view would
    // break it.
    auto* table = static_cast<QTableView*>(view());
    if (!m_model)
        return;
    const int width = GridColumnSizes::fit(*table, m_list, m_model->columns()) +
                      2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width();
    table->setMinimumWidth(std::max(width, SizeRule::scaled(m_listWidth)));
}

int DbLookupCombo::rowOfKey(const QVariant& key) const
{
    if (!m_list || key.isNull())
        return -1;
    const QString wanted = keyText(key);
    return m_list->find(
        [&](int row) { return keyText(m_list->valueAt(row, m_keyField)) == wanted; });
}

void DbLookupCombo::refresh()
{
    FieldLooks::setChangeable(*this, !m_readOnly && m_link.canModify());
    const int row = rowOfKey(m_link.value());
    if (currentIndex() != row)
        setCurrentIndex(row);
}

// The box's index is used directly as a row of the list, so the model must keep the dataset's row
// order.
void DbLookupCombo::chosen(int row)
{
    if (!m_list || row < 0)
        return;
    m_link.write(m_list->valueAt(row, m_keyField));
}

} // namespace mandrol
