#pragma once

namespace mandrol
{

class IniFile;

// What the deadline list keeps per workstation in section Frister of MANDROL.ini: how far
// ahead it looks and how often a member's weapon storage is to be checked.
struct DeadlineSettings {
    static constexpr int DefaultPeriodDays = 60;
    static constexpr int DefaultIntervalMonths = 12;
    static constexpr int LongestPeriodDays = 3650;
    static constexpr int LongestIntervalMonths = 120;

    int periodDays = DefaultPeriodDays;         // Periode
    int intervalMonths = DefaultIntervalMonths; // Interval

    // A value outside its range (edited by hand) gives the default.
    static DeadlineSettings read(const IniFile& ini);
    void write(IniFile& ini) const;
};

} // namespace mandrol
