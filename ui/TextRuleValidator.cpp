#include "ui/TextRuleValidator.h"

#include <algorithm>

namespace mandrol
{

TextRuleValidator::TextRuleValidator(bool upperCase, bool lettersOnly, QObject* parent)
    : QValidator(parent), m_upperCase(upperCase), m_lettersOnly(lettersOnly)
{
}

QValidator::State TextRuleValidator::validate(QString& input, int& pos) const
{
    Q_UNUSED(pos)
    if (m_lettersOnly &&
        !std::all_of(input.cbegin(), input.cend(), [](QChar c) { return c.isLetter(); }))
        return Invalid;
    if (m_upperCase)
        input = input.toUpper();
    return Acceptable;
}

} // namespace mandrol
