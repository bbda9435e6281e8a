/*
 * Defines the overview list's columns: nine fixed ones, followed by those extra ones the settings
 * name. extra() takes the entry names from ExtraColumns::shown and looks each up in the table of
 * choices, whose columns carry the database field, title and width. isBlue tells which fields can
 * order the list.
 */
#include "recordcard/OverviewColumns.h"

#include "settings/ExtraColumns.h"

namespace mandrol
{

namespace
{

// Returns null for an unknown name. The pointer leads into the static list of choices and so stays
// valid after the return; the loop must bind by reference, or it would point to a local copy.
const GridColumn* extraChoice(const QString& entry)
{
    for (const auto& [name, column] : OverviewColumns::extraChoices())
        if (name == entry)
            return &column;
    return nullptr;
}

} // namespace

const QList<GridColumn>& OverviewColumns::fixed()
{
    // Columns given without a width take GridColumn's default.
    static const QList<GridColumn> columns = {
        {QStringLiteral("ENHED"), QStringLiteral("Enk."), 25},
        {QStringLiteral("FOEDSELSDATO"), QStringLiteral("Fødselsdag"), 70},
        {QStringLiteral("PNUMMER"), QStringLiteral("P-nummer"), 55},
        {QStringLiteral("EFTERNAVN"), QStringLiteral("Efternavn"), 140},
        {QStringLiteral("FORNAVNE"), QStringLiteral("Fornavne"), 120},
        {QStringLiteral("ADRESSE"), QStringLiteral("Adresse"), 175},
        {QStringLiteral("POSTNR"), QStringLiteral("Postnr")},
        {QStringLiteral("TELEFON"), QStringLiteral("Telefon")},
        {QStringLiteral("MOBILTLF"), QStringLiteral("Mobil")},
    };
    return columns;
}

const QList<std::pair<QString, GridColumn>>& OverviewColumns::extraChoices()
{
    // The entry name is matched exactly against the settings, while the title may be shorter:
    // "Militærgrad" selects the field MILITARGRAD under the title "MILGRAD", 55 wide. Changing an
    // entry name here makes settings that hold the former name lose the column.
    static const QList<std::pair<QString, GridColumn>> choices = {
        {QStringLiteral("Arbejdstelefon"),
         {QStringLiteral("ARBEJDSTLF"), QStringLiteral("Arbejdstelefon"), 70}},
        {QStringLiteral("Email"), {QStringLiteral("EMAIL"), QStringLiteral("Email"), 150}},
        {QStringLiteral("Klassifikationstype"),
         {QStringLiteral("KLASSIFIKATIONSTYPE"), QStringLiteral("KLAS"), 30}},
        {QStringLiteral("Kontraktdato"),
         {QStringLiteral("KONTRAKTDATO"), QStringLiteral("Kontraktdato"), 65}},
        {QStringLiteral("Militærafdeling"),
         {QStringLiteral("MILITARAFD"), QStringLiteral("MILAFD"), 45}},
        {QStringLiteral("Militærgrad"),
         {QStringLiteral("MILITARGRAD"), QStringLiteral("MILGRAD"), 55}},
        {QStringLiteral("Militærårgang"),
         {QStringLiteral("MILITARARGANG"), QStringLiteral("MILÅRG"), 45}},
        {QStringLiteral("Mobilisabel"), {QStringLiteral("MOB"), QStringLiteral("Mobilisabel"), 70}},
        {QStringLiteral("Våbenkammer 1"),
         {QStringLiteral("VABEN1KAMMER"), QStringLiteral("VPK1"), 35}},
        {QStringLiteral("Våbennr 1"),
         {QStringLiteral("VABENNR1"), QStringLiteral("Våbennr 1"), 60}},
        {QStringLiteral("Våbentype 1"),
         {QStringLiteral("VABENTYPE1"), QStringLiteral("Våbentype 1"), 65}},
    };
    return choices;
}

QList<GridColumn> OverviewColumns::extra(const IniFile& ini)
{
    QList<GridColumn> columns;
    for (const QString& name : ExtraColumns::shown(ini))
        // An entry name we do not know has no column to show.
        if (const GridColumn* column = extraChoice(name))
            columns.append(*column);
    return columns;
}

// The fixed columns come first, so their positions 0 to 8 do not depend on the settings; extra
// columns start at 9.
QList<GridColumn> OverviewColumns::all(const IniFile& ini)
{
    return fixed() + extra(ini);
}

// A field listed here needs an entry in SearchOrder too, because a click on its title looks up the
// order by this field name.
bool OverviewColumns::isBlue(const QString& field)
{
    return field == QLatin1String("FOEDSELSDATO") || field == QLatin1String("EFTERNAVN") ||
           field == QLatin1String("FORNAVNE") || field == QLatin1String("TELEFON");
}

} // namespace mandrol
