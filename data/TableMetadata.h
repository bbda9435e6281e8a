#pragma once

#include <QString>
#include <QStringList>

namespace mandrol
{

namespace fb
{
class Transaction;
}

// What the database itself says about one of our tables.
struct TableMetadata {
    QStringList primaryKey;
    bool keyGenerated = false; // a generator GEN_<table> feeds the single key column

    static TableMetadata read(fb::Transaction& transaction, const QString& table);
    static bool isAuditColumn(const QString& column);

private:
    static TableMetadata readFromDatabase(fb::Transaction& transaction, const QString& table);
};

} // namespace mandrol
