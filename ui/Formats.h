#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace mandrol
{

// The program's own formats. Qt's Danish locale writes dates with dots, so dates are
// formatted here rather than through QLocale.
namespace Formats
{

inline constexpr auto DateFormat = "dd-MM-yyyy";
inline constexpr auto TimeFormat = "HH:mm:ss";

QString date(const QDateTime& value); // empty for a null value
QString time(const QDateTime& value);
// Date and time of day; the time is left out at exactly midnight.
QString dateTime(const QDateTime& value);

QString dayName(int dayOfWeek);      // 1 = "mandag" ... 7 = "søndag"
QString monthName(int month);        // 1 = "januar" ... 12 = "december"
QString shortDayName(int dayOfWeek); // "man" ... "søn"
QString shortMonthName(int month);   // "jan" ... "dec"

// "." for thousands and "," for decimals.
QString number(double value, int decimals = 0);

// A value as a grid or a label shows it: dates as dd-MM-yyyy, numbers as written, text as is.
QString display(const QVariant& value);

} // namespace Formats

} // namespace mandrol
