/*
 * Builds the two forms of a refused save, each with a fixed Danish text for the user as the
 * DbError message and the details kept apart in members.
 */
#include "data/RowConflict.h"

namespace mandrol
{

RowConflict::RowConflict(Dataset& dataset, QString changedBy, QDateTime changedAt,
                         QList<FieldConflict> fields)
    : fb::DbError(QStringLiteral("En anden arbejdsplads har ændret posten, efter at du hentede "
                                 "den, så dine ændringer er ikke gemt. De står stadig i "
                                 "vinduet.")),
      m_dataset(&dataset), m_deleted(false), m_changedBy(std::move(changedBy)),
      m_changedAt(std::move(changedAt)), m_fields(std::move(fields))
{
}

// Leaves the name empty, the time invalid and the field list empty, so test deleted() before using
// them.
RowConflict::RowConflict(Dataset& dataset)
    : fb::DbError(QStringLiteral("Posten er slettet på en anden arbejdsplads, så dine ændringer "
                                 "af den kan ikke gemmes.")),
      m_dataset(&dataset), m_deleted(true)
{
}

} // namespace mandrol
