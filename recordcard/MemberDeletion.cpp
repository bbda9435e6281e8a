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
    const QVariant personId = members.value(QStringLiteral("PERSONID"));
    transaction.savepoint(Savepoint);
    try {
        for (const QString& table : perPersonTables())
            fb::Statement(transaction,
                          QStringLiteral("DELETE FROM %1 WHERE PERSONID = ?").arg(table))
                .execute({personId});
        members.remove();
    } catch (const fb::DbError&) {
        transaction.rollbackToSavepoint(Savepoint);
        throw;
    }
    transaction.releaseSavepoint(Savepoint);
}

} // namespace mandrol
