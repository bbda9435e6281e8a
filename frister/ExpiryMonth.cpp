/*
 * Reads an expiry month typed as text and tells a field left blank from one filled in wrongly.
 * lastDay() gives an invalid date for both, so a caller that must know the difference asks
 * isBlank() as well.
 */
#include "frister/ExpiryMonth.h"

#include <QRegularExpression>

namespace mandrol
{

QDate ExpiryMonth::lastDay(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^([0-9]{2})\\.([0-9]{4})$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return QDate();
    // Starting from the first of the month lets the calendar find its length: "02.2024" gives 29
    // February 2024, "02.2023" the 28th.
    const QDate first(match.captured(2).toInt(), match.captured(1).toInt(), 1);
    // Year 0000 and month 00 or 13 give no date.
    return first.isValid() ? QDate(first.year(), first.month(), first.daysInMonth()) : QDate();
}

bool ExpiryMonth::isBlank(const QString& text)
{
    for (const QChar c : text)
        if (!c.isSpace() && c != QLatin1Char('.'))
            return false;
    return true;
}

} // namespace mandrol
