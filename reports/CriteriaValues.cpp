/*
 * Copies the criteria row into a map and tells which criteria restrict a report. The map is a
 * snapshot: later edits of the dataset do not reach it. columns() decides what fromRow() copies,
 * so a column missing from that list is reported as not given, whatever the row holds.
 */
#include "reports/CriteriaValues.h"

#include "data/Dataset.h"

namespace mandrol
{

CriteriaValues CriteriaValues::fromRow(const Dataset& criteria)
{
    QVariantMap values;
    for (const QString& column : columns())
        values.insert(column, criteria.value(column));
    return CriteriaValues(values);
}

bool CriteriaValues::isGiven(const QString& column) const
{
    // A column absent from the map gives an invalid QVariant, which counts as null. The text is
    // not trimmed, so a value of spaces alone is given.
    const QVariant given = value(column);
    return !given.isNull() && !given.toString().isEmpty();
}

bool CriteriaValues::isChosen(const QString& column, int width) const
{
    // A narrow column may hold only the start of the entry: with width 3 the text "(Al" also means
    // no choice, while with width 10 left() returns the whole "(Alle)". The width passed in must
    // therefore be that of the column itself.
    static const QString all = QStringLiteral("(Alle)");
    const QString chosen = text(column);
    return isGiven(column) && chosen != all && chosen != all.left(width);
}

const QStringList& CriteriaValues::columns()
{
    static const QStringList names{QStringLiteral("FRA_FODSELSDATO"),
                                   QStringLiteral("TIL_FODSELSDATO"),
                                   QStringLiteral("KOEN"),
                                   QStringLiteral("FRA_POSTNR"),
                                   QStringLiteral("TIL_POSTNR"),
                                   QStringLiteral("ENKADRERING"),
                                   QStringLiteral("MOBILISABEL"),
                                   QStringLiteral("IDKORTUDLEV"),
                                   QStringLiteral("KLASSIFIKATIONSTYPE"),
                                   QStringLiteral("VAABENTYPE"),
                                   QStringLiteral("GRAD"),
                                   QStringLiteral("KOEREUDDANNELSE"),
                                   QStringLiteral("FRA_FUNKTION"),
                                   QStringLiteral("TIL_FUNKTION"),
                                   QStringLiteral("FRA_FAGGRP"),
                                   QStringLiteral("TIL_FAGGRP"),
                                   QStringLiteral("MARKERINGSKODE"),
                                   QStringLiteral("FRA_VAABENOPB"),
                                   QStringLiteral("TIL_VAABENOPB")};
    return names;
}

} // namespace mandrol
