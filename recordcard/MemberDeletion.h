#pragma once

#include <QStringList>
#include <QVariant>

namespace mandrol
{

class Dataset;

// Deletes a member with every row of the member in the per-person tables, all or nothing: the
// deletions run under a savepoint and any failure rolls back to it before it is reported.
class MemberDeletion
{
public:
    // The per-person tables in the order their rows are deleted.
    static const QStringList& perPersonTables();

    // Deletes the current row of `members` and the member's per-person rows; throws
    // fb::DbError with the database's message and then leaves everything as it was.
    static void deleteCurrent(Dataset& members);
};

} // namespace mandrol
