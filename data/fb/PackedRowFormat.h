#pragma once

#include "data/fb/ColumnLayout.h"

#include <QByteArray>
#include <vector>

namespace mandrol::fb
{

// A select's rows kept as compact bytes and decoded only when a value is asked for: holding
// a table's rows then costs one allocation per row, not one per value. Blob columns are not
// kept (they read as null).
class PackedRowFormat
{
public:
    explicit PackedRowFormat(std::vector<ColumnLayout> layouts);

    // The row in a statement's output message, packed.
    QByteArray pack(const unsigned char* message) const;
    int columnCount() const { return int(m_layouts.size()); }
    bool isNull(const QByteArray& packed, int column) const;
    QVariant value(const QByteArray& packed, int column) const;

private:
    quint32 endOf(const QByteArray& packed, int column) const;

    std::vector<ColumnLayout> m_layouts;
};

} // namespace mandrol::fb
