/*
 * Packs a row of a statement's output message into one byte array and reads single columns back
 * out of it. The array is a table of 32-bit end offsets, one for each column, followed by the
 * values back to back, so a value starts where the one before it ends. Packing and reading must
 * use the same column layouts, since the array itself holds no types.
 */
#include "data/fb/PackedRowFormat.h"

#include <QVarLengthArray>
#include <cstring>

namespace mandrol::fb
{

namespace
{

// A packed row begins with each column's end offset in the bytes that follow; a null
// column's has this bit set.
constexpr quint32 kNullBit = 0x80000000u;

} // namespace

PackedRowFormat::PackedRowFormat(std::vector<ColumnLayout> layouts) : m_layouts(std::move(layouts))
{
}

QByteArray PackedRowFormat::pack(const unsigned char* message) const
{
    // The views point into the message, so nothing is copied until the total size is known.
    QVarLengthArray<QByteArrayView, 96> values(qsizetype(m_layouts.size()));
    const qsizetype header = qsizetype(m_layouts.size() * sizeof(quint32));
    qsizetype size = header;
    for (size_t i = 0; i < m_layouts.size(); ++i) {
        const ColumnLayout& layout = m_layouts[i];
        // The default view has a null pointer, which sets the null bit below; an empty view that
        // has a pointer stays a value.
        if (layout.isBlob() || layout.isNullIn(message))
            values[qsizetype(i)] = QByteArrayView();
        else if (layout.isText())
            values[qsizetype(i)] = layout.textIn(message);
        else
            values[qsizetype(i)] = QByteArrayView(message + layout.offset, layout.length);
        size += values[qsizetype(i)].size();
    }
    QByteArray packed(size, Qt::Uninitialized);
    char* ends = packed.data();
    char* data = ends + header;
    quint32 end = 0;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QByteArrayView value = values[i];
        if (!value.isEmpty())
            std::memcpy(data + end, value.data(), size_t(value.size()));
        end += quint32(value.size());
        // A null column repeats the running end, so the next one still finds its start. A 4-byte
        // integer, a null and a 3-byte text get the ends 4, 4 with the null bit, and 7.
        const quint32 mark = value.isNull() ? (end | kNullBit) : end;
        std::memcpy(ends + i * qsizetype(sizeof mark), &mark, sizeof mark);
    }
    return packed;
}

// The null bit is still in the result, so callers test it or mask it off.
quint32 PackedRowFormat::endOf(const QByteArray& packed, int column) const
{
    quint32 end = 0;
    std::memcpy(&end, packed.constData() + size_t(column) * sizeof end, sizeof end);
    return end;
}

bool PackedRowFormat::isNull(const QByteArray& packed, int column) const
{
    return (endOf(packed, column) & kNullBit) != 0;
}

QVariant PackedRowFormat::value(const QByteArray& packed, int column) const
{
    const quint32 end = endOf(packed, column);
    if (end & kNullBit)
        return QVariant();
    const quint32 start = column == 0 ? 0 : endOf(packed, column - 1) & ~kNullBit;
    const auto* data = reinterpret_cast<const unsigned char*>(packed.constData()) +
                       m_layouts.size() * sizeof(quint32) + start;
    return m_layouts[size_t(column)].decode(data, end - start);
}

} // namespace mandrol::fb
