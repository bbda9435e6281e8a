#pragma once

#include <QDate>
#include <QList>
#include <QVariant>

namespace mandrol
{

namespace fb
{
class Transaction;
}

// One service record as the follow-up of a save sees it.
struct ServicePeriod {
    QDate from; // invalid when not given
    QDate to;   // invalid for an open-ended period
    int function = 0;
};

// What follows a save of service records: the seniority date, the unit code from the current
// service record and the check that the periods follow each other day by day.
class ServiceFollowUp
{
public:
    static constexpr int FirstUncountedFunction = 998;

    // The member's periods in start-date order; periods without a start date are left out.
    static QList<ServicePeriod> periodsOf(fb::Transaction& transaction, const QVariant& personId);
    // The first start date, moved later by the length of every ended period whose function is
    // 998 or higher; invalid when no period has a start date.
    static QDate seniorityDate(const QList<ServicePeriod>& periods);
    // Each period starts the day after its predecessor ended (the last may be open-ended).
    static bool continuous(const QList<ServicePeriod>& periods);
    // ENKADRERING of the member's current service record; null when there is none.
    static QVariant currentUnit(fb::Transaction& transaction, const QVariant& personId);
};

} // namespace mandrol
