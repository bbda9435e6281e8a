#pragma once

#include "ui/DataLink.h"
#include "ui/DatasetModel.h"

#include <QComboBox>

namespace mandrol
{

// A drop-down list of the rows of a lookup table, bound to a field that stores the chosen
// row's key. The list may show several columns; the closed box shows one of them. Typing
// letters goes to the first entry beginning with them. The box shows the entry whose key the
// field holds, and nothing when no entry has it.
class DbLookupCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit DbLookupCombo(QWidget* parent = nullptr);

    // `list` is the lookup table's dataset (opened by the window); `keyField` its stored
    // column; `columns` what the drop-down shows; `shownColumn` the one the closed box shows.
    void setLookup(Dataset* list, const QString& keyField, const QList<GridColumn>& columns,
                   int shownColumn = 0);
    void bind(Dataset* dataset, const QString& field);
    DataLink& link() { return m_link; }
    void setReadOnly(bool readOnly);
    // The open list's width in design pixels, when its columns need less.
    void setListWidth(int designPixels);
    DatasetModel* datasetModel() const { return m_model; }

private:
    void refresh();
    void fitList();
    void chosen(int row);
    int rowOfKey(const QVariant& key) const;

    DataLink m_link;
    QPointer<Dataset> m_list;
    DatasetModel* m_model = nullptr;
    QString m_keyField;
    bool m_readOnly = false;
    int m_listWidth = 0;
};

} // namespace mandrol
