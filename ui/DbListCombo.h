#pragma once

#include "ui/DataLink.h"
#include "ui/ListItem.h"

#include <QComboBox>

namespace mandrol
{

// A list of fixed entries to choose from (nothing else can be typed), bound to a field that
// stores the chosen entry's value.
class DbListCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit DbListCombo(QWidget* parent = nullptr);

    void setItems(const QList<ListItem>& items);
    void bind(Dataset* dataset, const QString& field);
    DataLink& link() { return m_link; }
    void setReadOnly(bool readOnly);

private:
    void refresh();
    void nameValues();
    void chosen(int index);

    DataLink m_link;
    bool m_readOnly = false;
};

} // namespace mandrol
