#include "ui/TextRuleValidator.h"

#include <algorithm>

namespace mandrol
{

namespace
{

bool hasHalfCharacter(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isLowSurrogate())
            return true;
        if (text[i].isHighSurrogate()) {
            if (i + 1 == text.size() || !text[i + 1].isLowSurrogate())
                return true;
            ++i;
        }
    }
    return false;
}

} // namespace

TextRuleValidator::TextRuleValidator(bool upperCase, bool lettersOnly, QObject* parent)
    : QValidator(parent), m_upperCase(upperCase), m_lettersOnly(lettersOnly)
{
}

QValidator::State TextRuleValidator::validate(QString& input, int& pos) const
{
    Q_UNUSED(pos)
    // A field cut at its width may end in the first half of an emoji, which the database
    // cannot store: the character is refused whole.
    if (hasHalfCharacter(input))
        return Invalid;
    if (m_lettersOnly &&
        !std::all_of(input.cbegin(), input.cend(), [](QChar c) { return c.isLetter(); }))
        return Invalid;
    if (m_upperCase)
        input = input.toUpper();
    return Acceptable;
}

} // namespace mandrol
