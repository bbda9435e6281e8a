#include "recordcard/BadgeDates.h"

#include "ui/Formats.h"

namespace mandrol
{

QDate BadgeDates::anniversary(const QDate& seniority, int years)
{
    // QDate::addYears keeps the day and month and clamps 29 February to the 28th.
    return seniority.isValid() ? seniority.addYears(years) : QDate();
}

std::array<QString, 5> BadgeDates::texts(const QVariant& seniority)
{
    std::array<QString, 5> result;
    const QDate date = seniority.isNull() ? QDate() : seniority.toDateTime().date();
    for (size_t i = 0; i < Years.size(); ++i)
        result[i] = Formats::date(anniversary(date, Years[i]).startOfDay());
    return result;
}

} // namespace mandrol
