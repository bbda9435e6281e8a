/*
 * Keeps a text of several lines in step with a field, writing each change by the user back at
 * once.
 */
#include "ui/DbMemo.h"

#include "ui/FieldLooks.h"

namespace mandrol
{

DbMemo::DbMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    connect(&m_link, &DataLink::refreshNeeded, this, &DbMemo::refresh);
    connect(this, &QPlainTextEdit::textChanged, this, &DbMemo::userChanged);
}

void DbMemo::bind(Dataset* dataset, const QString& field)
{
    m_link.bind(dataset, field);
}

void DbMemo::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    refresh();
}

void DbMemo::refresh()
{
    QPlainTextEdit::setReadOnly(m_readOnly || !m_link.canModify());
    FieldLooks::showReadOnly(*this, isReadOnly());
    const QString stored = m_link.value().toString();
    // Filling in the same text again would move the cursor and clear the undo history.
    if (toPlainText() == stored)
        return;
    // setPlainText emits textChanged, which would otherwise write the value back.
    m_filling = true;
    setPlainText(stored);
    m_filling = false;
}

void DbMemo::userChanged()
{
    if (!m_filling)
        m_link.write(toPlainText());
}

} // namespace mandrol
