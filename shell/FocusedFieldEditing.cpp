#include "shell/FocusedFieldEditing.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace mandrol
{

namespace
{

// The text field behind the focus: an editable combo box edits through its line edit.
QWidget* focusedField()
{
    QWidget* focus = QApplication::focusWidget();
    if (auto* combo = qobject_cast<QComboBox*>(focus); combo && combo->lineEdit())
        return combo->lineEdit();
    return focus;
}

// Line edits and both text edits have the slots cut(), copy() and paste().
void invoke(const char* slot)
{
    QWidget* field = focusedField();
    if (field && field->metaObject()->indexOfSlot(QByteArray(slot) + "()") >= 0)
        QMetaObject::invokeMethod(field, slot);
}

} // namespace

void FocusedFieldEditing::cut()
{
    invoke("cut");
}

void FocusedFieldEditing::copy()
{
    invoke("copy");
}

void FocusedFieldEditing::paste()
{
    invoke("paste");
}

void FocusedFieldEditing::deleteSelection()
{
    QWidget* field = focusedField();
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        if (line->hasSelectedText() && !line->isReadOnly())
            line->del();
    } else if (auto* text = qobject_cast<QTextEdit*>(field)) {
        if (!text->isReadOnly())
            text->textCursor().removeSelectedText();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) {
        if (!plain->isReadOnly())
            plain->textCursor().removeSelectedText();
    }
}

} // namespace mandrol
