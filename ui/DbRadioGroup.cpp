/*
 * Shows a field's value as one checked radio button among several. A button's id in the group is
 * its entry's index in m_items, which links a click to the value to write and a stored value to
 * the button to check.
 */
#include "ui/DbRadioGroup.h"

#include "ui/FieldLooks.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace mandrol
{

DbRadioGroup::DbRadioGroup(const QString& title, QWidget* parent)
    : QGroupBox(title, parent), m_buttons(new QButtonGroup(this))
{
    new QGridLayout(this);
    connect(&m_link, &DataLink::refreshNeeded, this, &DbRadioGroup::refresh);
    // The click has already moved the mark, so a refused write must set it back to the stored
    // value.
    connect(m_buttons, &QButtonGroup::idClicked, this, [this](int index) {
        if (!m_link.write(m_items.value(index).value))
            refresh();
    });
}

void DbRadioGroup::setItems(const QList<ListItem>& items, int columns)
{
    qDeleteAll(m_buttons->buttons());
    m_items = items;
    auto* grid = static_cast<QGridLayout*>(layout());
    // Rounds up and fills column by column: 7 entries in 3 columns give 3 per column, and index 4
    // lands in row 1, column 1.
    const int perColumn = (int(items.size()) + columns - 1) / std::max(columns, 1);
    for (int index = 0; index < items.size(); ++index) {
        auto* button = new QRadioButton(items[index].text, this);
        m_buttons->addButton(button, index);
        grid->addWidget(button, index % std::max(perColumn, 1), index / std::max(perColumn, 1));
    }
    refresh();
}

void DbRadioGroup::bind(Dataset* dataset, const QString& field)
{
    m_link.bind(dataset, field);
}

void DbRadioGroup::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    refresh();
}

// Gives -1 when no button is checked.
int DbRadioGroup::checkedIndex() const
{
    return m_buttons->checkedId();
}

void DbRadioGroup::refresh()
{
    const bool enabled = !m_readOnly && m_link.canModify();
    const QString stored = m_link.value().toString().trimmed();
    m_buttons->setExclusive(false); // lets every button be unchecked
    for (int index = 0; index < m_items.size(); ++index) {
        QAbstractButton* button = m_buttons->button(index);
        FieldLooks::setChangeable(*button, enabled);
        button->setChecked(!m_link.value().isNull() && m_items[index].value.toString() == stored);
    }
    m_buttons->setExclusive(true);
}

} // namespace mandrol
