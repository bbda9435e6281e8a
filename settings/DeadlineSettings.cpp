/*
 * Reads and writes the two deadline numbers in the ini file. Ranges are applied on reading only;
 * write() stores the fields as they stand.
 */
#include "settings/DeadlineSettings.h"

#include "data/IniFile.h"

namespace mandrol
{

namespace
{

const QString Section = QStringLiteral("Frister");
const QString PeriodKey = QStringLiteral("Periode");
const QString IntervalKey = QStringLiteral("Interval");

// Both ends belong to the range. A value outside is replaced, not moved to the nearest end: a
// period of 4000 days becomes 60, not 3650.
int withinRange(int value, int least, int longest, int fallback)
{
    return value >= least && value <= longest ? value : fallback;
}

} // namespace

DeadlineSettings DeadlineSettings::read(const IniFile& ini)
{
    DeadlineSettings settings;
    // A period may be 0, while an interval must be at least 1.
    settings.periodDays = withinRange(ini.readInteger(Section, PeriodKey, DefaultPeriodDays), 0,
                                      LongestPeriodDays, DefaultPeriodDays);
    settings.intervalMonths =
        withinRange(ini.readInteger(Section, IntervalKey, DefaultIntervalMonths), 1,
                    LongestIntervalMonths, DefaultIntervalMonths);
    return settings;
}

void DeadlineSettings::write(IniFile& ini) const
{
    ini.writeInteger(Section, PeriodKey, periodDays);
    ini.writeInteger(Section, IntervalKey, intervalMonths);
}

} // namespace mandrol
