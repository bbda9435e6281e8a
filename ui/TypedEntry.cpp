#include "ui/TypedEntry.h"

#include "ui/DataLink.h"
#include "ui/MessageService.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>

namespace mandrol
{

TypedEntry::TypedEntry(DataLink& link) : m_link(link) {}

bool TypedEntry::takeTypedText()
{
    if (!m_typed || typedField().isReadOnly())
        return true;
    const Verdict verdict = judge(typedField().text());
    if (!verdict.accepted()) {
        refuse(verdict.refusal);
        return false;
    }
    // An accepted text was written as it was typed.
    m_typed = false;
    m_link.finishTyping();
    showValue();
    return true;
}

bool TypedEntry::takeAll(const QWidget& window)
{
    QList<TypedEntry*> entries;
    for (QWidget* widget = window.focusWidget(); widget && widget != &window;
         widget = widget->parentWidget())
        if (auto* entry = dynamic_cast<TypedEntry*>(widget)) {
            entries.append(entry);
            break;
        }
    for (QWidget* widget : window.findChildren<QWidget*>())
        if (auto* entry = dynamic_cast<TypedEntry*>(widget); entry && !entries.contains(entry))
            entries.append(entry);
    return std::all_of(entries.begin(), entries.end(),
                       [](TypedEntry* entry) { return entry->takeTypedText(); });
}

void TypedEntry::textTyped()
{
    m_typed = true;
    m_refusalSaid = false;
    const Verdict verdict = judge(typedField().text());
    if (verdict.accepted())
        m_link.write(verdict.value);
    else
        m_link.holdValueBeforeTyping();
}

void TypedEntry::focusLeaving(const QFocusEvent& event)
{
    // A message box, a menu or another program taking the focus does not leave the field, nor
    // does a tab or window that hides it.
    if (event.reason() == Qt::ActiveWindowFocusReason || event.reason() == Qt::PopupFocusReason ||
        !typedField().isVisible())
        return;
    takeTypedText();
}

void TypedEntry::refuse(const QString& refusal)
{
    if (!m_refusalSaid) {
        m_refusalSaid = true;
        MessageService::error(QStringLiteral("Fejl"), refusal);
        // A click that leaves the field also runs its button's command, which asks again.
        QTimer::singleShot(0, &typedField(), [this] { m_refusalSaid = false; });
    }
    typedField().setFocus();
    typedField().selectAll();
}

} // namespace mandrol
