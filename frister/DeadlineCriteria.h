#pragma once

#include "frister/Deadline.h"

#include <optional>

namespace mandrol
{

// What the deadline list is asked for. Dates count in whole days from `today`, the database's
// date.
struct DeadlineCriteria {
    QDate today;
    int periodDays = 60;
    int intervalMonths = 12;
    QString unitPattern;              // the members' ENHED LIKE this; empty: every unit
    std::optional<DeadlineKind> kind; // none: every kind
    bool overdueOnly = false;

    // The last day that counts: today plus the period.
    QDate lastDay() const { return today.addDays(periodDays); }
    bool wants(DeadlineKind wanted) const { return !kind || *kind == wanted; }
};

} // namespace mandrol
