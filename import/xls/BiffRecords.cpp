/*
 * Steps through a stream record by record; the data are views, so the stream's bytes must outlive
 * them.
 */
#include "import/xls/BiffRecords.h"

#include "import/WorkbookError.h"
#include "import/xls/ByteReader.h"

#include <QtEndian>

namespace mandrol::xls
{

BiffRecords::BiffRecords(QByteArrayView stream, qsizetype offset)
    : m_stream(stream), m_offset(offset)
{
}

bool BiffRecords::atEnd() const
{
    // A record needs at least its 4 header bytes, so 1 to 3 leftover bytes count as the end.
    return m_offset < 0 || m_offset + 4 > m_stream.size();
}

quint16 BiffRecords::peekId() const
{
    return atEnd() ? 0 : qFromLittleEndian<quint16>(m_stream.data() + m_offset);
}

BiffRecord BiffRecords::next()
{
    if (atEnd())
        throw WorkbookError(truncatedReason());
    ByteReader reader(m_stream.sliced(m_offset));
    BiffRecord record;
    record.id = reader.u16();
    record.data = reader.bytes(reader.u16());
    // Header plus contents: a length of 6 advances 10 bytes.
    m_offset += reader.position();
    return record;
}

} // namespace mandrol::xls
