/*
 * Gives the fixed Danish texts for a deadline kind and the list of kinds to loop over. A new kind
 * has to be added by hand to both switches and to allKinds(), or loops over that list would miss
 * it.
 */
#include "frister/Deadline.h"

namespace mandrol
{

QString Deadline::kindText(DeadlineKind kind)
{
    switch (kind) {
    case DeadlineKind::Classification:
        return QStringLiteral("Sikkerhedsgodkendelse");
    case DeadlineKind::Course:
        return QStringLiteral("Uddannelse og beføjelse");
    case DeadlineKind::WeaponCheck:
        return QStringLiteral("Våbenopbevaringskontrol");
    case DeadlineKind::Badge:
        return QStringLiteral("Årstegn");
    case DeadlineKind::InvalidExpiry:
        return QStringLiteral("Ugyldig udløbsdato");
    }
    return QString();
}

QList<DeadlineKind> Deadline::allKinds()
{
    return {DeadlineKind::Classification, DeadlineKind::Course, DeadlineKind::WeaponCheck,
            DeadlineKind::Badge, DeadlineKind::InvalidExpiry};
}

QString Deadline::cardTab(DeadlineKind kind)
{
    switch (kind) {
    case DeadlineKind::Classification:
        return QStringLiteral("&2 Detaljer");
    case DeadlineKind::Course:
    // An unreadable expiry comes from the same education rows as a course, so it leads to the same
    // tab.
    case DeadlineKind::InvalidExpiry:
        return QStringLiteral("&4 Uddannelse");
    case DeadlineKind::Badge:
        return QStringLiteral("&5 Dekorationer");
    case DeadlineKind::WeaponCheck:
        return QStringLiteral("&7 Våben");
    }
    return QString();
}

} // namespace mandrol
