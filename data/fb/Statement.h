#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <vector>

namespace mandrol::fb
{

class Transaction;
class PackedRowFormat;

// Values travel as QVariant: null, qint64/int, double, QString, QDateTime, QByteArray (binary
// blob).
using Value = QVariant;

enum class ColumnType { Integer, Double, Text, DateTime, Memo, Blob, Other };

struct ColumnInfo {
    QString name;     // the column's alias (its name unless renamed in the select list)
    QString relation; // the table it comes from, empty for expressions
    ColumnType type = ColumnType::Other;
    int length = 0; // characters for text columns
    bool nullable = true;
};

// A prepared dialect-1 statement. Every value reaches the server as a parameter ("?").
class Statement
{
public:
    Statement(Transaction& transaction, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Runs the statement; a select then yields rows through next().
    void execute(const QVariantList& params = {});
    bool next();
    void close();

    int columnCount() const;
    const ColumnInfo& column(int index) const;
    int columnIndex(const QString& name) const; // -1 when absent
    Value value(int index) const;
    Value value(const QString& name) const;
    // The current row as compact bytes, whose values packedFormat() decodes later.
    QByteArray packedRow() const;
    std::shared_ptr<const PackedRowFormat> packedFormat() const;

    // Rows changed by the last insert, update or delete.
    int affectedRows() const;

    // Convenience: execute and return the first row's values (empty list when no row).
    QVariantList executeRow(const QVariantList& params = {});
    Value executeScalar(const QVariantList& params = {});

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace mandrol::fb
