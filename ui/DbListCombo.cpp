/*
 * Offers fixed entries and keeps the chosen one in step with a field. A refresh selects the entry
 * whose value the field holds, and a choice by the user writes that entry's value back.
 */
#include "ui/DbListCombo.h"

#include "data/Dataset.h"
#include "ui/FieldLooks.h"

namespace mandrol
{

DbListCombo::DbListCombo(QWidget* parent) : QComboBox(parent)
{
    connect(&m_link, &DataLink::refreshNeeded, this, &DbListCombo::refresh);
    // activated comes only from the user's choice, so setting the index in refresh() writes
    // nothing.
    connect(this, &QComboBox::activated, this, &DbListCombo::chosen);
}

void DbListCombo::setItems(const QList<ListItem>& items)
{
    clear();
    for (const ListItem& item : items)
        addItem(item.text, item.value);
    // Both setItems() and bind() do this, so they may come in either order.
    nameValues();
    refresh();
}

void DbListCombo::bind(Dataset* dataset, const QString& field)
{
    m_link.bind(dataset, field);
    nameValues();
}

// A message about the field (a conflict) then shows an entry as the list does.
void DbListCombo::nameValues()
{
    if (!m_link.dataset())
        return;
    QHash<QString, QString> texts;
    for (int i = 0; i < count(); ++i)
        texts.insert(itemData(i).toString(), itemText(i));
    m_link.dataset()->setValueTexts(m_link.fieldName(), texts);
}

void DbListCombo::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    refresh();
}

void DbListCombo::refresh()
{
    FieldLooks::setChangeable(*this, !m_readOnly && m_link.canModify());
    const QVariant stored = m_link.value();
    int index = -1;
    // Blanks around the stored value are ignored, so "A  " finds "A". Null or an unknown value
    // leaves -1, an empty box.
    for (int i = 0; i < count() && index < 0 && !stored.isNull(); ++i)
        if (itemData(i).toString() == stored.toString().trimmed())
            index = i;
    if (currentIndex() != index)
        setCurrentIndex(index);
}

void DbListCombo::chosen(int index)
{
    if (index >= 0)
        m_link.write(itemData(index));
}

} // namespace mandrol
