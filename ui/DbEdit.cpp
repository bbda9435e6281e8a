#include "ui/DbEdit.h"

#include "data/Dataset.h"
#include "ui/FieldLooks.h"
#include "ui/Formats.h"
#include "ui/NumberText.h"
#include "ui/SizeRule.h"
#include "ui/TextRuleValidator.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include <algorithm>
#include <utility>

namespace mandrol
{

namespace
{

constexpr int FewestShown = 12;
// Wider than this a field would only leave the eye a long way to travel.
constexpr int MostShown = 40;

} // namespace

DbEdit::DbEdit(QWidget* parent) : QLineEdit(parent), TypedEntry(m_link)
{
    connect(&m_link, &DataLink::refreshNeeded, this, &DbEdit::refresh);
    connect(this, &QLineEdit::textEdited, this, &DbEdit::userEdited);
    // Once the cursor or a selection is placed, it stays where it was put.
    const auto placed = [this] { m_shownFromStart = false; };
    connect(this, &QLineEdit::cursorPositionChanged, this, placed);
    connect(this, &QLineEdit::selectionChanged, this, placed);
}

void DbEdit::bind(Dataset* dataset, const QString& field)
{
    m_link.bind(dataset, field);
    applyRules();
}

void DbEdit::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    refresh();
}

void DbEdit::setLengthLimit(int length)
{
    m_lengthLimit = length;
    applyRules();
}

void DbEdit::setUpperCase(bool upperCase)
{
    m_upperCase = upperCase;
    applyRules();
}

void DbEdit::setLettersOnly(bool lettersOnly)
{
    m_lettersOnly = lettersOnly;
    applyRules();
}

void DbEdit::setRule(Rule rule)
{
    m_rule = std::move(rule);
}

void DbEdit::setInputMask(const QString& mask)
{
    QLineEdit::setInputMask(mask);
    clear();
    m_emptyMaskText = text(); // what the mask shows with nothing typed
    refresh();
}

bool DbEdit::isNumberField() const
{
    const Field* field = m_link.field();
    return field && field->isNumeric();
}

void DbEdit::applyRules()
{
    delete validator();
    setValidator(new TextRuleValidator(m_upperCase, m_lettersOnly, this));
    refresh();
}

// A short field shows its whole value; a longer one at least a good part of it.
QSize DbEdit::minimumSizeHint() const
{
    QSize hint = QLineEdit::minimumSizeHint();
    hint.setWidth(std::max(hint.width(),
                           SizeRule::lineEditWidth(*this, std::min(typingLimit(), FewestShown))));
    return hint;
}

int DbEdit::naturalWidth() const
{
    return std::max(minimumSizeHint().width(),
                    SizeRule::lineEditWidth(*this, std::min(typingLimit(), MostShown)));
}

int DbEdit::typingLimit() const
{
    const Field* field = m_link.field();
    const int fieldWidth = field && field->type == fb::ColumnType::Text ? field->size : 0;
    int limit = fieldWidth > 0 ? fieldWidth : 32767;
    if (m_lengthLimit > 0)
        limit = std::min(limit, m_lengthLimit);
    return limit;
}

void DbEdit::refresh()
{
    if (m_shownLimit != typingLimit()) {
        m_shownLimit = typingLimit();
        updateGeometry();
    }
    QLineEdit::setReadOnly(m_readOnly || !m_link.canModify());
    FieldLooks::showReadOnly(*this, isReadOnly());
    const QString shown = Formats::display(m_link.value());
    // A stored value longer than the typing limit is still shown whole.
    allowLength(int(shown.size()));
    const QString expected = shown.isEmpty() ? m_emptyMaskText : shown;
    if (text() != expected) {
        setText(shown);
        showFromStart();
        filled();
    }
}

void DbEdit::showValue()
{
    refresh();
}

// The toolkit puts the cursor after the text whenever the length is set, so only on a change.
void DbEdit::allowLength(int length)
{
    length = std::max(typingLimit(), length);
    if (maxLength() != length)
        setMaxLength(length);
}

// Where the user is not typing, a long value shows its beginning.
void DbEdit::showFromStart()
{
    if (hasFocus())
        return;
    setCursorPosition(0);
    m_shownFromStart = true;
}

void DbEdit::takeCursorToEnd()
{
    if (std::exchange(m_shownFromStart, false))
        end(false);
}

void DbEdit::focusInEvent(QFocusEvent* event)
{
    // A click puts the cursor where the user points; other ways in find it after the value.
    if (event->reason() == Qt::MouseFocusReason)
        m_shownFromStart = false;
    else
        takeCursorToEnd();
    QLineEdit::focusInEvent(event);
}

void DbEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    focusLeaving(*event);
}

void DbEdit::keyPressEvent(QKeyEvent* event)
{
    takeCursorToEnd();
    QLineEdit::keyPressEvent(event);
}

QVariant DbEdit::storedText(const QString& text) const
{
    if (!m_emptyMaskText.isEmpty() && text == m_emptyMaskText)
        return QVariant();
    return text;
}

void DbEdit::userEdited(const QString& text)
{
    allowLength(int(text.size()));
    textTyped();
}

TypedEntry::Verdict DbEdit::judge(const QString& text) const
{
    const QVariant typed = storedText(text);
    if (m_rule)
        return m_rule(typed.toString());
    if (!isNumberField())
        return {typed, {}};
    const NumberText number(text, m_link.field()->type);
    if (number.isEmpty() || number.isValid())
        return {number.value(), {}};
    return {{}, number.refusal()};
}

} // namespace mandrol
