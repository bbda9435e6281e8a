/*
 * Reads the string table across record borders with one position, a segment and an offset in it,
 * that each helper moves forward. Plain fields may cross a border unnoticed, but characters may
 * not, because a continued string starts its new segment with a flag byte. The fields of a string
 * must therefore be read strictly in file order. Data that ends inside a string throws
 * WorkbookError.
 */
#include "import/xls/SharedStrings.h"

#include "import/WorkbookError.h"
#include "import/xls/BiffText.h"
#include "import/xls/ByteReader.h"

#include <QtEndian>

namespace mandrol::xls
{

namespace
{

constexpr quint8 kWide = 0x01;
constexpr quint8 kPhonetic = 0x04;
constexpr quint8 kRich = 0x08;

} // namespace

QStringList SharedStrings::read(const QList<QByteArrayView>& segments)
{
    SharedStrings table(segments);
    const QByteArray countBytes = table.bytes(8);
    ByteReader counts(countBytes);
    counts.u32(); // the number of uses, not needed
    const quint32 unique = counts.u32();
    QStringList strings;
    // A table that states more strings than it holds ends with its data.
    while (quint32(strings.size()) < unique && !table.atEnd())
        strings.append(table.nextString());
    return strings;
}

// Also moves the position past used-up and empty segments, so it must run before
// m_segments[m_segment] is touched.
bool SharedStrings::atEnd()
{
    while (m_segment < m_segments.size() && m_offset >= m_segments[m_segment].size()) {
        ++m_segment;
        m_offset = 0;
    }
    return m_segment >= m_segments.size();
}

QByteArray SharedStrings::bytes(qsizetype count)
{
    QByteArray result;
    while (result.size() < count) {
        if (atEnd())
            throw WorkbookError(truncatedReason());
        const QByteArrayView segment = m_segments[m_segment];
        const qsizetype part = std::min(count - result.size(), segment.size() - m_offset);
        result.append(segment.sliced(m_offset, part));
        m_offset += part;
    }
    return result;
}

void SharedStrings::skip(qsizetype count)
{
    while (count > 0) {
        if (atEnd())
            throw WorkbookError(truncatedReason());
        const qsizetype part = std::min(count, m_segments[m_segment].size() - m_offset);
        m_offset += part;
        count -= part;
    }
}

// The run count and the phonetic size stand before the characters, but the data they describe
// stands after them. Both must be skipped, 4 bytes for each run, or the next string would start in
// the wrong place.
QString SharedStrings::nextString()
{
    const QByteArray headerBytes = bytes(3);
    ByteReader header(headerBytes);
    const int length = header.u16();
    const quint8 flags = header.u8();
    const int runs = (flags & kRich) ? qFromLittleEndian<quint16>(bytes(2).constData()) : 0;
    const quint32 phoneticSize =
        (flags & kPhonetic) ? qFromLittleEndian<quint32>(bytes(4).constData()) : 0;
    const QString text = characters(length, flags & kWide);
    skip(4 * qsizetype(runs));
    skip(qsizetype(phoneticSize));
    return text;
}

QString SharedStrings::characters(int count, bool wide)
{
    QString text;
    while (text.size() < count) {
        if (atEnd())
            throw WorkbookError(truncatedReason());
        // Offset 0 in the middle of a string means that atEnd has just entered a new segment. The
        // width may change here, so one string can mix both forms.
        if (m_offset == 0 && !text.isEmpty())
            wide = bytes(1)[0] & kWide; // characters go on in a CONTINUE record
        const QByteArrayView segment = m_segments[m_segment];
        const qsizetype charSize = wide ? 2 : 1;
        const qsizetype available = (segment.size() - m_offset) / charSize;
        // A two-byte character cut in half by the border also ends here, since one remaining byte
        // gives 0 available characters.
        if (available == 0)
            throw WorkbookError(truncatedReason());
        const int part = int(std::min<qsizetype>(count - text.size(), available));
        ByteReader reader(segment.sliced(m_offset, part * charSize));
        text.append(unicodeCharacters(reader, part, wide));
        m_offset += part * charSize;
    }
    return text;
}

} // namespace mandrol::xls
