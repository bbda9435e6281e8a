/*
 * Turns dates, times, numbers and field values into the texts the user sees. dateTime() and
 * display() build on date(), so dates look the same everywhere. Null or invalid values and day or
 * month numbers out of range give an empty string instead of an error.
 */
#include "ui/Formats.h"

#include <QLocale>
#include <array>

namespace mandrol::Formats
{

namespace
{

// Monday comes first, as in Qt's day numbering, so day n stands at index n - 1.
const std::array<QString, 7> kDays = {QStringLiteral("mandag"), QStringLiteral("tirsdag"),
                                      QStringLiteral("onsdag"), QStringLiteral("torsdag"),
                                      QStringLiteral("fredag"), QStringLiteral("lørdag"),
                                      QStringLiteral("søndag")};

const std::array<QString, 12> kMonths = {
    QStringLiteral("januar"),  QStringLiteral("februar"),  QStringLiteral("marts"),
    QStringLiteral("april"),   QStringLiteral("maj"),      QStringLiteral("juni"),
    QStringLiteral("juli"),    QStringLiteral("august"),   QStringLiteral("september"),
    QStringLiteral("oktober"), QStringLiteral("november"), QStringLiteral("december")};

} // namespace

QString date(const QDateTime& value)
{
    if (!value.isValid())
        return QString();
    // dd-MM-yyyy written digit by digit: lists and reports format thousands of dates, and the
    // toolkit reads its format string anew for each.
    int year = 0, month = 0, day = 0;
    value.date().getDate(&year, &month, &day);
    // The digits below have room for exactly four year places; other years go through the
    // toolkit's formatting.
    if (year < 1 || year > 9999)
        return value.toString(QLatin1String(DateFormat));
    // Division and remainder pick out each digit: for 2024, 2024 / 1000 is 2, 2024 / 100 % 10 is
    // 0, 2024 / 10 % 10 is 2 and 2024 % 10 is 4. Leading zeros come by themselves, so day 5 gives
    // "05".
    const char16_t text[10] = {char16_t(u'0' + day / 10),
                               char16_t(u'0' + day % 10),
                               u'-',
                               char16_t(u'0' + month / 10),
                               char16_t(u'0' + month % 10),
                               u'-',
                               char16_t(u'0' + year / 1000),
                               char16_t(u'0' + year / 100 % 10),
                               char16_t(u'0' + year / 10 % 10),
                               char16_t(u'0' + year % 10)};
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

QString time(const QDateTime& value)
{
    return value.isValid() ? value.toString(QLatin1String(TimeFormat)) : QString();
}

QString dateTime(const QDateTime& value)
{
    if (!value.isValid())
        return QString();
    // Midnight stands for a date without a time of day; one second past it is already shown.
    if (value.time() == QTime(0, 0))
        return date(value);
    return date(value) + QLatin1Char(' ') + time(value);
}

QString dayName(int dayOfWeek)
{
    return dayOfWeek >= 1 && dayOfWeek <= 7 ? kDays[size_t(dayOfWeek - 1)] : QString();
}

QString monthName(int month)
{
    return month >= 1 && month <= 12 ? kMonths[size_t(month - 1)] : QString();
}

QString shortDayName(int dayOfWeek)
{
    // left() of an empty string is empty, so a number out of range needs no check here.
    return dayName(dayOfWeek).left(3);
}

QString shortMonthName(int month)
{
    return monthName(month).left(3);
}

QString number(double value, int decimals)
{
    // Built once and kept for later calls. With two decimals, 1234.5 becomes "1.234,50".
    static const QLocale danish(QLocale::Danish, QLocale::Denmark);
    return danish.toString(value, 'f', decimals);
}

QString display(const QVariant& value)
{
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        // Only the date is shown; a time of day in the value is left out.
        return date(value.toDateTime());
    case QMetaType::QDate:
        return date(value.toDate().startOfDay());
    case QMetaType::Double:
        // Unlike number(), this writes a decimal point, no thousands separators and at most six
        // significant digits: 2.5 gives "2.5".
        return QString::number(value.toDouble());
    default:
        return value.toString();
    }
}

} // namespace mandrol::Formats
