/*
 * Deletes members together with their rows in the per-person tables, either the dataset's current
 * row or a list of ids. Both ways set a savepoint, delete the per-person rows before the member
 * row, and then release the savepoint or, on a database error, roll back to it and rethrow.
 */
#include "recordcard/MemberDeletion.h"

#include "data/Dataset.h"
#include "data/fb/DbError.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"

namespace mandrol
{

namespace
{

const QString Savepoint = QStringLiteral("SLET_STAMKORT");

} // namespace

const QStringList& MemberDeletion::perPersonTables()
{
    static const QStringList tables = {
        QStringLiteral("TJENUDN"),
        QStringLiteral("UDDANNELSE"),
        QStringLiteral("DEKO"),
        QStringLiteral("DUELIG"),
        QStringLiteral("VABENOPBKONTROL"),
        QStringLiteral("MARKERING"),
        QStringLiteral("UDLEVUDRUST"),
    };
    return tables;
}

void MemberDeletion::deleteCurrent(Dataset& members)
{
    fb::Transaction& transaction = members.transaction();
    // Read before anything is deleted, while the member is still the current row.
    const QVariant personId = members.value(QStringLiteral("PERSONID"));
    transaction.savepoint(Savepoint);
    try {
        deletePerPersonRows(transaction, personId);
        members.remove();
    } catch (const fb::DbError&) {
        transaction.rollbackToSavepoint(Savepoint);
        throw;
    }
    // Releasing the savepoint keeps the deletions as part of the surrounding transaction; it does
    // not commit them.
    transaction.releaseSavepoint(Savepoint);
}

void MemberDeletion::deleteMembers(fb::Transaction& transaction, const QList<int>& personIds,
                                   const std::function<void(int done)>& progress)
{
    transaction.savepoint(Savepoint);
    try {
        for (int done = 0; done < personIds.size(); ++done) {
            deletePerPersonRows(transaction, personIds[done]);
            fb::Statement(transaction, QStringLiteral("DELETE FROM STAMKORT WHERE PERSONID = ?"))
                .execute({personIds[done]});
            // Called inside the savepoint: a member reported as done is restored if a later one
            // fails.
            progress(done + 1);
        }
    } catch (const fb::DbError&) {
        transaction.rollbackToSavepoint(Savepoint);
        throw;
    }
    transaction.releaseSavepoint(Savepoint);
}

void MemberDeletion::deletePerPersonRows(fb::Transaction& transaction, const QVariant& personId)
{
    // The table name cannot be a bound parameter; it comes from the fixed list above.
    for (const QString& table : perPersonTables())
        fb::Statement(transaction, QStringLiteral("DELETE FROM %1 WHERE PERSONID = ?").arg(table))
            .execute({personId});
}

} // namespace mandrol
