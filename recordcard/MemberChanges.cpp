/*
 * Turns the change log of one person into a flat list, one entry per joined result row. A log
 * entry with three changed fields gives three list entries with the same time, user, table and
 * action.
 */
#include "recordcard/MemberChanges.h"

#include "data/fb/Statement.h"

namespace mandrol
{

namespace
{

// Any code other than O and S, an empty one included, reads as a correction.
QString actionWord(const QString& code)
{
    if (code == QLatin1String("O"))
        return QStringLiteral("Oprettet");
    if (code == QLatin1String("S"))
        return QStringLiteral("Slettet");
    return QStringLiteral("Rettet");
}

} // namespace

QList<MemberChange> MemberChanges::read(fb::Transaction& transaction, int personId)
{
    // The left join keeps log entries without field rows; their column, before and after texts
    // come out empty.
    fb::Statement select(
        transaction,
        QStringLiteral("SELECT L.TIDSPUNKT, L.BRUGER, L.TABEL, L.HANDLING, F.FELT, F.FOER, "
                       "F.EFTER FROM AENDRINGSLOG L "
                       "LEFT JOIN AENDRINGSFELT F ON F.AENDRINGID = L.AENDRINGID "
                       "WHERE L.PERSONID = ? ORDER BY L.AENDRINGID DESC, F.FELT"));
    select.execute({personId});
    QList<MemberChange> changes;
    while (select.next())
        changes.append({select.value(0).toDateTime(), select.value(1).toString().trimmed(),
                        select.value(2).toString().trimmed(),
                        actionWord(select.value(3).toString()),
                        select.value(4).toString().trimmed(), select.value(5).toString(),
                        select.value(6).toString()});
    return changes;
}

} // namespace mandrol
