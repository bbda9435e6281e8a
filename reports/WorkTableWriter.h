#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

namespace mandrol
{

namespace fb
{
class Statement;
class Transaction;
} // namespace fb

// Writes the rows of one report work table. A row names its values by column; a column it
// leaves out stays empty, a text longer than its column is cut to the column's width, and an
// empty text is stored as no value (or as one space, where the report asks for it). The
// table's generated key is left to the database. Rows are sent a block at a time through one
// prepared statement, so finish() must follow the last row.
class WorkTableWriter
{
public:
    enum class EmptyText { NoValue, OneSpace };

    WorkTableWriter(fb::Transaction& transaction, const QString& table,
                    EmptyText emptyText = EmptyText::NoValue);
    ~WorkTableWriter();

    // Deletes every row of the table, whoever wrote it.
    void empty();
    void write(const QVariantMap& row);
    // Writes the rows still waiting for a full block.
    void finish();

private:
    QVariant stored(int column, const QVariant& value) const;
    void prepareBlock(const QString& insert, int rowBytes);
    void writeBlock();
    void writeWaitingRowsSingly();

    fb::Transaction& m_transaction;
    QString m_table;
    EmptyText m_emptyText;
    QStringList m_columns;
    QList<int> m_textWidths; // 0 for columns that are not text
    std::unique_ptr<fb::Statement> m_insert;
    std::unique_ptr<fb::Statement> m_blockInsert; // none when a block would hold one row
    int m_blockRows = 1;
    QVariantList m_waiting; // the values of the rows not yet sent, row after row
};

} // namespace mandrol
