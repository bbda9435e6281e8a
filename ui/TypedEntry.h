#pragma once

#include <QString>
#include <QVariant>
#include <functional>

class QFocusEvent;
class QLineEdit;
class QWidget;

namespace mandrol
{

class DataLink;

// A field whose typed text becomes a value only when judged whole: a date, a number or a text
// of a fixed form. Text that is not (yet) a value waits in the field while the row holds the
// value from before the typing. The text is judged when the field is left and before a command
// stores or leaves the row; a refused text stays in the field, selected, with the focus, so
// that nothing typed is lost and nothing untyped is stored.
class TypedEntry
{
public:
    // The value of a text, or why the text is refused; an empty text is no value.
    struct Verdict {
        QVariant value;
        QString refusal;
        bool accepted() const { return refusal.isEmpty(); }
    };
    using Rule = std::function<Verdict(const QString& text)>;

    virtual ~TypedEntry() = default;

    // Takes the text typed since the field was filled; a refusal is shown. False when refused.
    bool takeTypedText();
    // Every field of `window` takes its typed text, the one with the focus first; false at the
    // first refusal.
    static bool takeAll(const QWidget& window);

protected:
    explicit TypedEntry(DataLink& link);

    // The line the text is typed in.
    virtual QLineEdit& typedField() = 0;
    virtual Verdict judge(const QString& text) const = 0;
    // Shows the field's value again in its own form.
    virtual void showValue() = 0;

    // The user changed the text: a value is written at once, other text waits.
    void textTyped();
    // The program filled the field: no typed text is pending.
    void filled() { m_typed = false; }
    void focusLeaving(const QFocusEvent& event);

private:
    void refuse(const QString& refusal);

    DataLink& m_link;
    bool m_typed = false;
    // A refusal is said once for one press of a key or button.
    bool m_refusalSaid = false;
};

} // namespace mandrol
