#include "reports/WorkTableWriter.h"

#include "data/TableMetadata.h"
#include "data/fb/DbError.h"
#include "data/fb/Statement.h"

#include <algorithm>

namespace mandrol
{

namespace
{

// Enough rows per call to spare most of the round trips to a server; a larger block costs
// more to prepare than it saves.
constexpr int kMostBlockRows = 8;
// Firebird 3 takes a statement text and a message of at most 64 KB each.
constexpr int kMostBlockBytes = 60000;

// What a value of the column takes in the message: four bytes a character at most, and room
// for the length, the null flag and the alignment.
int messageBytes(const fb::ColumnInfo& column)
{
    return column.type == fb::ColumnType::Text ? column.length * 4 + 8 : 16;
}

// One block's statement: every row's values as typed parameters, inserted row after row.
QString blockStatement(const QString& table, const QStringList& columns, const QString& insert,
                       int rows)
{
    QStringList parameters;
    QString inserts;
    for (int row = 0; row < rows; ++row) {
        QStringList names;
        for (int column = 0; column < columns.size(); ++column) {
            const QString name = QStringLiteral("P%1_%2").arg(row).arg(column);
            parameters.append(
                QStringLiteral("%1 TYPE OF COLUMN %2.%3 = ?").arg(name, table, columns[column]));
            names.append(QLatin1Char(':') + name);
        }
        inserts += insert.arg(names.join(QStringLiteral(", "))) + QStringLiteral(";\n");
    }
    return QStringLiteral("EXECUTE BLOCK (%1) AS BEGIN\n%2END")
        .arg(parameters.join(QStringLiteral(",\n")), inserts);
}

} // namespace

WorkTableWriter::WorkTableWriter(fb::Transaction& transaction, const QString& table,
                                 EmptyText emptyText)
    : m_transaction(transaction), m_table(table), m_emptyText(emptyText)
{
    const TableMetadata metadata = TableMetadata::read(transaction, table);
    const QStringList generated = metadata.keyGenerated ? metadata.primaryKey : QStringList();
    // The table's own description gives its columns and their widths.
    fb::Statement describe(transaction, QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table));
    QStringList markers;
    int rowBytes = 0;
    for (int i = 0; i < describe.columnCount(); ++i) {
        const fb::ColumnInfo& column = describe.column(i);
        if (generated.contains(column.name))
            continue;
        m_indexes.insert(column.name, int(m_columns.size()));
        m_columns.append(column.name);
        m_textWidths.append(column.type == fb::ColumnType::Text ? column.length : 0);
        markers.append(QStringLiteral("?"));
        rowBytes += messageBytes(column);
    }
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(table, m_columns.join(QStringLiteral(", ")));
    m_insert = std::make_unique<fb::Statement>(transaction,
                                               insert.arg(markers.join(QStringLiteral(", "))));
    prepareBlock(insert, rowBytes);
}

WorkTableWriter::~WorkTableWriter() = default;

void WorkTableWriter::prepareBlock(const QString& insert, int rowBytes)
{
    // A row's text grows a little with the row's number in its parameters' names.
    const auto rowText =
        blockStatement(m_table, m_columns, insert, 1).size() + 4 * m_columns.size();
    m_blockRows = int(std::min<qsizetype>(
        {kMostBlockRows, kMostBlockBytes / rowText, kMostBlockBytes / std::max(rowBytes, 1)}));
    if (m_blockRows > 1)
        m_blockInsert = std::make_unique<fb::Statement>(
            m_transaction, blockStatement(m_table, m_columns, insert, m_blockRows));
    m_waiting.reserve(m_blockRows * m_columns.size());
}

void WorkTableWriter::empty()
{
    fb::Statement(m_transaction, QStringLiteral("DELETE FROM %1").arg(m_table)).execute();
}

WorkTableWriter::Row::Row(const WorkTableWriter& writer)
    : m_indexes(&writer.m_indexes), m_values(writer.m_columns.size())
{
}

void WorkTableWriter::Row::set(const QString& column, const QVariant& value)
{
    set(m_indexes->value(column, -1), value);
}

void WorkTableWriter::Row::set(int column, const QVariant& value)
{
    if (column >= 0)
        m_values[column] = value;
}

void WorkTableWriter::write(const Row& row)
{
    for (int i = 0; i < m_columns.size(); ++i)
        m_waiting.append(stored(i, row.m_values[i]));
    if (m_waiting.size() == m_blockRows * m_columns.size())
        writeBlock();
}

void WorkTableWriter::finish()
{
    writeWaitingRowsSingly();
}

void WorkTableWriter::writeBlock()
{
    if (!m_blockInsert) {
        writeWaitingRowsSingly();
        return;
    }
    try {
        m_blockInsert->execute(m_waiting);
    } catch (const fb::DbError&) {
        // The block is undone as a whole; row by row, the rows before the faulty one stay
        // and the failure is the faulty row's own.
        writeWaitingRowsSingly();
    }
    m_waiting.clear();
}

void WorkTableWriter::writeWaitingRowsSingly()
{
    const int columns = m_columns.size();
    while (!m_waiting.isEmpty()) {
        m_insert->execute(m_waiting.mid(0, columns));
        m_waiting.remove(0, columns);
    }
}

QVariant WorkTableWriter::stored(int column, const QVariant& value) const
{
    const int width = m_textWidths[column];
    if (width == 0)
        return value;
    const QString text = value.toString().left(width);
    if (!text.isEmpty())
        return text;
    return m_emptyText == EmptyText::OneSpace ? QVariant(QStringLiteral(" ")) : QVariant();
}

} // namespace mandrol
