#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace mandrol
{

class IniFile;

// One entry of the record card's optional overview columns: its name and whether it is shown.
struct ExtraColumn {
    QString name;
    bool checked = false;

    bool operator==(const ExtraColumn&) const = default;
};

// The choice and order of the record card's extra overview columns, a preference of the
// workstation kept in section StamkortKolonner of MANDROL.ini (Antal, Kolonne<n>, Checked<n>).
class ExtraColumns
{
public:
    static constexpr auto Section = "StamkortKolonner";

    // The eleven names the record card knows, in their default order.
    static const QStringList& defaultNames();

    // The list as the settings window shows it: the default list, all unchecked, when Antal
    // is 0 or missing; else Antal entries, "INDLÆSNINGSFEJL!" standing for a missing name.
    static QList<ExtraColumn> read(const IniFile& ini);
    static void write(IniFile& ini, const QList<ExtraColumn>& columns);

    // The names of the columns the record card shows, in order: none unless the list holds
    // at least eleven entries; entries without a name are left out.
    static QStringList shown(const IniFile& ini);
};

} // namespace mandrol
