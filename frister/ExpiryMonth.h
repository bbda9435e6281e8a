#pragma once

#include <QDate>
#include <QString>

namespace mandrol
{

// An education's expiry, UDDANNELSE.UDLOB, written "mm.åååå": it runs out at the end of that
// month. Read strictly: two digits of a month, a point, four digits of a year.
class ExpiryMonth
{
public:
    // The last day of the month; an invalid date when the text has another form.
    static QDate lastDay(const QString& text);
    // No expiry given: empty, or the blanks and the point an empty masked field leaves.
    static bool isBlank(const QString& text);
};

} // namespace mandrol
