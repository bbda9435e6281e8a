/*
 * Judges a whole text against a pattern and returns either the text unchanged as value or a Danish
 * refusal. An empty text returns an empty verdict, which counts as accepted because it carries no
 * refusal.
 */
#include "ui/TextForms.h"

#include <QRegularExpression>

namespace mandrol
{

namespace
{

constexpr int LastMonth = 12;

} // namespace

TypedEntry::Verdict TextForms::postalCode(const QString& text)
{
    static const QRegularExpression fourDigits(QStringLiteral("^\\d{4}$"));
    if (text.isEmpty())
        return {};
    if (fourDigits.match(text).hasMatch())
        return {text, {}};
    return {{},
            QStringLiteral("'%1' er ikke et gyldigt postnummer. Et postnummer er fire cifre.")
                .arg(text)};
}

TypedEntry::Verdict TextForms::monthAndYear(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{2})\\.\\d{4}$"));
    if (text.isEmpty())
        return {};
    const QRegularExpressionMatch match = form.match(text);
    // No match gives month 0, so a wrong form and a month such as 13 share one refusal; 07.2025
    // gives 7 and passes.
    const int month = match.hasMatch() ? match.captured(1).toInt() : 0;
    if (month >= 1 && month <= LastMonth)
        return {text, {}};
    return {{},
            QStringLiteral("'%1' er ikke et gyldigt udløb. Skriv udløbet som mm.åååå.").arg(text)};
}

} // namespace mandrol
