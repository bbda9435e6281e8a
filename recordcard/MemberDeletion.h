#pragma once

#include <QStringList>
#include <QVariant>
#include <functional>

namespace mandrol
{

class Dataset;

namespace fb
{
class Transaction;
}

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
    // Deletes the members `personIds` in the same way, all or none; `progress` hears how many
    // are done.
    static void deleteMembers(fb::Transaction& transaction, const QList<int>& personIds,
                              const std::function<void(int done)>& progress);

private:
    static void deletePerPersonRows(fb::Transaction& transaction, const QVariant& personId);
};

} // namespace mandrol
