#pragma once

#include "ui/DataLink.h"
#include "ui/TypedEntry.h"

#include <QLineEdit>

namespace mandrol
{

// A one-line edit bound to a field. Text fields take at most the field's width (or a smaller
// limit), optionally letters only and turned into capitals as typed, optionally through an
// input mask. Number fields take a whole or decimal number, and a field given a rule only the
// texts the rule accepts; anything else is refused as a typed entry is.
// A value the program shows is read from its beginning; the user's typing goes where the user
// puts the cursor, else after the value.
class DbEdit : public QLineEdit, public TypedEntry
{
    Q_OBJECT

public:
    explicit DbEdit(QWidget* parent = nullptr);

    void bind(Dataset* dataset, const QString& field);
    DataLink& link() { return m_link; }

    void setReadOnly(bool readOnly);
    // At most `length` characters, below the field's width; 0 takes the field's width.
    void setLengthLimit(int length);
    void setUpperCase(bool upperCase);
    void setLettersOnly(bool lettersOnly);
    void setInputMask(const QString& mask);
    // Judges the typed text in place of the field's own type.
    void setRule(Rule rule);

    QSize minimumSizeHint() const override;
    // What shows the longest value the field takes, within reason.
    int naturalWidth() const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QLineEdit& typedField() override { return *this; }
    Verdict judge(const QString& text) const override;
    void showValue() override;

private:
    void allowLength(int length);
    void showFromStart();
    void takeCursorToEnd();
    void refresh();
    void applyRules();
    int typingLimit() const;
    void userEdited(const QString& text);
    QVariant storedText(const QString& text) const;
    bool isNumberField() const;

    DataLink m_link;
    Rule m_rule;
    bool m_readOnly = false;
    bool m_upperCase = false;
    bool m_lettersOnly = false;
    int m_lengthLimit = 0;
    int m_shownLimit = 0;
    QString m_emptyMaskText;
    // The cursor stands at the start only to show a value from its beginning.
    bool m_shownFromStart = false;
};

} // namespace mandrol
