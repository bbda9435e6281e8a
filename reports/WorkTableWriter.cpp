#include "reports/WorkTableWriter.h"

#include "data/TableMetadata.h"
#include "data/fb/Statement.h"

namespace mandrol
{

WorkTableWriter::WorkTableWriter(fb::Transaction& transaction, const QString& table,
                                 EmptyText emptyText)
    : m_transaction(transaction), m_table(table), m_emptyText(emptyText)
{
    const TableMetadata metadata = TableMetadata::read(transaction, table);
    const QStringList generated = metadata.keyGenerated ? metadata.primaryKey : QStringList();
    // The table's own description gives its columns and their widths.
    fb::Statement describe(transaction, QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table));
    QStringList markers;
    for (int i = 0; i < describe.columnCount(); ++i) {
        const fb::ColumnInfo& column = describe.column(i);
        if (generated.contains(column.name))
            continue;
        m_columns.append(column.name);
        m_textWidths.append(column.type == fb::ColumnType::Text ? column.length : 0);
        markers.append(QStringLiteral("?"));
    }
    m_insert = std::make_unique<fb::Statement>(
        transaction,
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, m_columns.join(QStringLiteral(", ")), markers.join(QStringLiteral(", "))));
}

WorkTableWriter::~WorkTableWriter() = default;

void WorkTableWriter::empty()
{
    fb::Statement(m_transaction, QStringLiteral("DELETE FROM %1").arg(m_table)).execute();
}

void WorkTableWriter::write(const QVariantMap& row)
{
    QVariantList values;
    values.reserve(m_columns.size());
    for (int i = 0; i < m_columns.size(); ++i)
        values.append(stored(i, row.value(m_columns[i])));
    m_insert->execute(values);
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
