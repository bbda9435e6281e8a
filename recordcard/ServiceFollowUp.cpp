/*
 * Derives facts from a member's service records. periodsOf() reads them from the database, and
 * seniorityDate() and continuous() work on that list alone. Both rely on its start-date order, so
 * a list built elsewhere must be sorted the same way. currentUnit() stands apart and asks a stored
 * procedure.
 */
#include "recordcard/ServiceFollowUp.h"

#include "data/fb/Statement.h"

#include <QDateTime>

namespace mandrol
{

QList<ServicePeriod> ServiceFollowUp::periodsOf(fb::Transaction& transaction,
                                                const QVariant& personId)
{
    fb::Statement select(transaction,
                         QStringLiteral("SELECT TJENUDNFRA, TJENUDNTIL, FUNKTION FROM TJENUDN "
                                        "WHERE PERSONID = ? AND TJENUDNFRA IS NOT NULL "
                                        "ORDER BY TJENUDNFRA"));
    select.execute({personId});
    QList<ServicePeriod> periods;
    while (select.next())
        periods.append({select.value(0).toDateTime().date(), select.value(1).toDateTime().date(),
                        select.value(2).toInt()});
    return periods;
}

QDate ServiceFollowUp::seniorityDate(const QList<ServicePeriod>& periods)
{
    if (periods.isEmpty())
        return {};
    qint64 uncounted = 0;
    // Both end days count, hence the + 1: a first start on 1 January 2010 and an uncounted period
    // from 1 to 10 March 2012 give 11 January 2010.
    for (const ServicePeriod& period : periods)
        if (period.to.isValid() && period.function >= FirstUncountedFunction)
            uncounted += period.from.daysTo(period.to) + 1;
    return periods.first().from.addDays(uncounted);
}

bool ServiceFollowUp::continuous(const QList<ServicePeriod>& periods)
{
    // An overlap fails just as a gap does; an empty list or a single period passes.
    for (int i = 1; i < periods.size(); ++i) {
        const QDate& endBefore = periods[i - 1].to;
        if (!endBefore.isValid() || endBefore.addDays(1) != periods[i].from)
            return false;
    }
    return true;
}

QVariant ServiceFollowUp::currentUnit(fb::Transaction& transaction, const QVariant& personId)
{
    fb::Statement current(transaction,
                          QStringLiteral("SELECT ENKADRERING FROM HentAktuelTjenudn(?)"));
    const QVariantList row = current.executeRow({personId});
    return row.isEmpty() ? QVariant() : row.first();
}

} // namespace mandrol
