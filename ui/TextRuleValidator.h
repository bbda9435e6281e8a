#pragma once

#include <QValidator>

namespace mandrol
{

// Typing rules of a text field: letters turned into capitals as they are typed, and fields
// that take letters only (Danish letters included). Other characters are refused, and so is
// half of a character outside the basic plane.
class TextRuleValidator : public QValidator
{
    Q_OBJECT

public:
    TextRuleValidator(bool upperCase, bool lettersOnly, QObject* parent = nullptr);

    State validate(QString& input, int& pos) const override;

private:
    bool m_upperCase;
    bool m_lettersOnly;
};

} // namespace mandrol
