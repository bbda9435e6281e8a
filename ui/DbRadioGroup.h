#pragma once

#include "ui/DataLink.h"
#include "ui/ListItem.h"

#include <QGroupBox>

class QButtonGroup;

namespace mandrol
{

// A framed group of choices, one radio button per entry, bound to a field that stores the
// chosen entry's value. A value that is no entry's leaves every button unchecked.
class DbRadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    explicit DbRadioGroup(const QString& title = QString(), QWidget* parent = nullptr);

    void setItems(const QList<ListItem>& items, int columns = 1);
    void bind(Dataset* dataset, const QString& field);
    DataLink& link() { return m_link; }
    void setReadOnly(bool readOnly);
    int checkedIndex() const;

private:
    void refresh();

    DataLink m_link;
    QButtonGroup* m_buttons;
    QList<ListItem> m_items;
    bool m_readOnly = false;
};

} // namespace mandrol
