/*
 * Binds an editable box to a field, with offered values that do not limit what may be typed. Text
 * changes are written to the field at once, except while m_filling marks them as the program's
 * own.
 */
#include "ui/DbSuggestCombo.h"

#include "data/Dataset.h"
#include "ui/FieldLooks.h"
#include "ui/Formats.h"
#include "ui/TextRuleValidator.h"

#include <QCompleter>
#include <QLineEdit>

namespace mandrol
{

DbSuggestCombo::DbSuggestCombo(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    completer()->setCaseSensitivity(Qt::CaseInsensitive);
    setValidator(new TextRuleValidator(false, false, this));
    connect(&m_link, &DataLink::refreshNeeded, this, &DbSuggestCombo::refresh);
    connect(this, &QComboBox::currentTextChanged, this, &DbSuggestCombo::userChanged);
}

void DbSuggestCombo::setSuggestions(const QStringList& values)
{
    // Clearing and refilling the list changes the current text, which must not reach the field.
    m_filling = true;
    clear();
    addItems(values);
    m_filling = false;
    refresh();
}

void DbSuggestCombo::bind(Dataset* dataset, const QString& field)
{
    m_link.bind(dataset, field);
}

void DbSuggestCombo::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    refresh();
}

void DbSuggestCombo::refresh()
{
    FieldLooks::setChangeable(*this, !m_readOnly && m_link.canModify());
    const Field* field = m_link.field();
    if (field && field->type == fb::ColumnType::Text && field->size > 0)
        lineEdit()->setMaxLength(field->size);
    const QString shown = Formats::display(m_link.value());
    if (currentText() == shown)
        return;
    m_filling = true;
    // A value not offered gives index -1. The text is set last because changing the index also
    // changes it.
    setCurrentIndex(findText(shown));
    setEditText(shown);
    m_filling = false;
}

void DbSuggestCombo::userChanged()
{
    if (!m_filling)
        m_link.write(currentText());
}

} // namespace mandrol
