#pragma once

#include "data/fb/Statement.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace mandrol
{

class Dataset;

// One field of a dataset: a column of its table, a looked-up text or a calculated value.
struct Field {
    enum class Kind { Data, Lookup, Calculated };

    QString name;
    Kind kind = Kind::Data;
    fb::ColumnType type = fb::ColumnType::Other;
    int size = 0;          // characters, for text fields
    bool required = false; // a value must be given before the row is saved
    bool readOnly = false; // filled by the database (audit columns, generated keys)
    bool inKey = false;
    bool generated = false; // the database gives the value on insert

    bool isBlob() const { return type == fb::ColumnType::Memo || type == fb::ColumnType::Blob; }
    bool isNumeric() const
    {
        return type == fb::ColumnType::Integer || type == fb::ColumnType::Double;
    }
    bool isStored() const { return kind == Kind::Data; }
};

// A lookup field: the text of `resultColumn` in `table` for the row whose `keyColumn` equals
// this dataset's `sourceField`.
struct LookupDefinition {
    QString name;
    QString sourceField;
    QString table;
    QString keyColumn;
    QString resultColumn;
};

using CalculatedValue = std::function<QVariant(const Dataset& dataset, int row)>;

} // namespace mandrol
