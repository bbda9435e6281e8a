/*
 * Shows a stored text as a check mark and writes Yes or No through the link when the user clicks.
 */
#include "ui/DbCheckBox.h"

#include "ui/FieldLooks.h"

namespace mandrol
{

DbCheckBox::DbCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
    connect(&m_link, &DataLink::refreshNeeded, this, &DbCheckBox::refresh);
    // setChecked() does not emit clicked, so a refill in refresh() is not written back to the
    // dataset.
    connect(this, &QCheckBox::clicked, this,
            [this](bool checked) { m_link.write(checked ? Yes : No); });
}

void DbCheckBox::bind(Dataset* dataset, const QString& field)
{
    m_link.bind(dataset, field);
}

void DbCheckBox::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    refresh();
}

void DbCheckBox::refresh()
{
    FieldLooks::setChangeable(*this, !m_readOnly && m_link.canModify());
    setChecked(m_link.value().toString().trimmed() == Yes);
}

} // namespace mandrol
