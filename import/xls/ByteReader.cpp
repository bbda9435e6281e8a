/*
 * Advances a position over borrowed bytes, with one length check behind every read.
 */
#include "import/xls/ByteReader.h"

#include "import/WorkbookError.h"

namespace mandrol::xls
{

QByteArrayView ByteReader::take(qsizetype count)
{
    // Comparing with the remainder avoids an addition that could overflow; a refused read leaves
    // the position unchanged.
    if (count < 0 || count > remaining())
        throw WorkbookError(truncatedReason());
    const QByteArrayView part = m_bytes.sliced(m_position, count);
    m_position += count;
    return part;
}

QString truncatedReason()
{
    return QStringLiteral("Filen er beskadiget eller afkortet: en del af regnearket slutter før "
                          "sit indhold.");
}

} // namespace mandrol::xls
