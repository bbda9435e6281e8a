/*
 * Reads a table's primary key columns, and whether a generator feeds the key, from Firebird's
 * system tables. read() answers from a cache shared by all callers and turns to readFromDatabase()
 * only on a miss.
 */
#include "data/TableMetadata.h"

#include "data/fb/Attachment.h"
#include "data/fb/Statement.h"
#include "data/fb/Transaction.h"

#include <QHash>
#include <QMutex>

namespace mandrol
{

TableMetadata TableMetadata::read(fb::Transaction& transaction, const QString& table)
{
    // A window opening its tables asks for the same few dozen over and over; the structure is
    // read once per connection.
    static QMutex lock;
    static QHash<std::pair<quint64, QString>, TableMetadata> known;
    // The serial is part of the key, so an attachment with another serial has the structure read
    // again.
    const std::pair<quint64, QString> key{transaction.attachment().serial(), table};
    {
        const QMutexLocker locked(&lock);
        if (const auto found = known.constFind(key); found != known.cend())
            return *found;
    }
    // The lock is not held during the queries: two threads may both miss and read the same table,
    // and the later insert replaces the earlier entry.
    const TableMetadata metadata = readFromDatabase(transaction, table);
    const QMutexLocker locked(&lock);
    known.insert(key, metadata);
    return metadata;
}

TableMetadata TableMetadata::readFromDatabase(fb::Transaction& transaction, const QString& table)
{
    TableMetadata metadata;
    fb::Statement keys(
        transaction,
        QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C "
                       "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                       "WHERE C.RDB$RELATION_NAME = ? AND "
                       "C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                       "ORDER BY S.RDB$FIELD_POSITION"));
    // The name is compared as the system tables store it, which is upper case unless the table was
    // created with a quoted name.
    keys.execute({table});
    while (keys.next())
        metadata.primaryKey.append(keys.value(0).toString());

    // With no key or one of several columns keyGenerated stays false. For a single key column in
    // BRUGERE the generator looked for is GEN_BRUGERE.
    if (metadata.primaryKey.size() == 1) {
        fb::Statement generator(transaction, QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS "
                                                            "WHERE RDB$GENERATOR_NAME = ?"));
        metadata.keyGenerated =
            generator.executeScalar({QStringLiteral("GEN_") + table}).toInt() > 0;
    }
    return metadata;
}

bool TableMetadata::isAuditColumn(const QString& column)
{
    static const QStringList audit = {
        QStringLiteral("OPRETTETAF"),        QStringLiteral("OPRETTETDEN"),
        QStringLiteral("RETTETAF"),          QStringLiteral("RETTETDEN"),
        QStringLiteral("BRUGEROPRETTETDEN"), QStringLiteral("BRUGERRETTETDEN"),
        QStringLiteral("BRUGERRETTETAF")};
    return audit.contains(column);
}

} // namespace mandrol
