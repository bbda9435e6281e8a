#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

namespace mandrol
{

namespace fb
{
class Statement;
class Transaction;
} // namespace fb

// Writes the rows of one report work table. A row's values are set by column; a column it
// leaves out stays empty, a text longer than its column is cut to the column's width, and an
// empty text is stored as no value (or as one space, where the report asks for it). The
// table's generated key is left to the database. Rows are sent a block at a time through one
// prepared statement, so finish() must follow the last row.
class WorkTableWriter
{
public:
    enum class EmptyText { NoValue, OneSpace };

    // A row in the table's column order, so that writing it needs no look-up by name.
    class Row
    {
    public:
        // A column the table does not have is passed over.
        void set(const QString& column, const QVariant& value);
        // By the column's place (columnOf); -1 is passed over.
        void set(int column, const QVariant& value);

    private:
        friend class WorkTableWriter;
        explicit Row(const WorkTableWriter& writer);

        const QHash<QString, int>* m_indexes;
        QVariantList m_values;
    };

    WorkTableWriter(fb::Transaction& transaction, const QString& table,
                    EmptyText emptyText = EmptyText::NoValue);
    ~WorkTableWriter();

    // Deletes every row of the table, whoever wrote it.
    void empty();
    // A row with every column empty.
    Row row() const { return Row(*this); }
    // A column's place in a row, looked up once for values set row after row; -1 when absent.
    int columnOf(const QString& column) const { return m_indexes.value(column, -1); }
    void write(const Row& row);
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
    QHash<QString, int> m_indexes; // of the columns by name
    QList<int> m_textWidths;       // 0 for columns that are not text
    std::unique_ptr<fb::Statement> m_insert;
    std::unique_ptr<fb::Statement> m_blockInsert; // none when a block would hold one row
    int m_blockRows = 1;
    QVariantList m_waiting; // the values of the rows not yet sent, row after row
};

} // namespace mandrol
