/*
 * Opens a compound file held in memory and hands out its named streams. The constructor reads the
 * header, then the sector table, then the directory, each step relying on the one before. Streams
 * are lists of sectors linked through m_fat; those below the cutoff are instead cut into 64-byte
 * pieces of one shared mini stream and linked through m_miniFat. Sector numbers and sizes from the
 * file are checked before they are used, and damage ends in a WorkbookError.
 */
#include "import/xls/CompoundFileReader.h"

#include "import/WorkbookError.h"
#include "import/xls/ByteReader.h"

#include <QtEndian>

namespace mandrol::xls
{

namespace
{

constexpr char kSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr qsizetype kHeaderSize = 512;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kMaxRegularSector = 0xFFFFFFFA;
constexpr int kHeaderDifatEntries = 109;
constexpr int kEntrySize = 128;
constexpr int kStreamEntry = 2;
constexpr int kRootEntry = 5;

WorkbookError damaged(const QString& what)
{
    return WorkbookError(QStringLiteral("Filen er beskadiget: %1").arg(what));
}

// Does no range check: the caller must ensure that offset + 4 lies within the bytes.
quint32 u32At(QByteArrayView bytes, qsizetype offset)
{
    return qFromLittleEndian<quint32>(bytes.data() + offset);
}

} // namespace

bool CompoundFileReader::hasSignature(QByteArrayView bytes)
{
    return bytes.startsWith(QByteArrayView(kSignature, 8));
}

CompoundFileReader::CompoundFileReader(QByteArray bytes) : m_bytes(std::move(bytes))
{
    if (m_bytes.size() < kHeaderSize || !hasSignature(m_bytes))
        throw WorkbookError(QStringLiteral("Filen er ikke en Excel-projektmappe."));
    readHeader();
    readAllocationTable();
    readDirectory();
}

void CompoundFileReader::readHeader()
{
    ByteReader header(QByteArrayView(m_bytes).first(kHeaderSize));
    header.skip(0x1E);
    m_sectorShift = header.u16();
    m_miniSectorShift = header.u16();
    // Shifts of 9 and 12 mean sectors of 512 and 4096 bytes, 6 means mini sectors of 64. Refusing
    // others here keeps the later shifts and divisions in range.
    if ((m_sectorShift != 9 && m_sectorShift != 12) || m_miniSectorShift != 6)
        throw damaged(QStringLiteral("ukendt sektorstørrelse."));
    // The header fills the first sector; a short last sector is read as if padded.
    const qsizetype sectorSize = qsizetype(1) << m_sectorShift;
    // A file of 1025 bytes with 512-byte sectors gives 1024 / 512 = 2: one whole sector after the
    // header and one of a single byte.
    m_sectorCount = quint32((m_bytes.size() - 1) / sectorSize);
}

QByteArrayView CompoundFileReader::sector(quint32 index) const
{
    if (index >= m_sectorCount)
        throw damaged(QStringLiteral("en sektor ligger uden for filen."));
    const qsizetype size = qsizetype(1) << m_sectorShift;
    // Sector 0 follows the header, hence the + 1: with 512-byte sectors, sector 2 starts at 1536.
    // The last one may come back shorter than the rest.
    const qsizetype offset = (qsizetype(index) + 1) * size;
    return QByteArrayView(m_bytes).sliced(offset, std::min(size, m_bytes.size() - offset));
}

void CompoundFileReader::readAllocationTable()
{
    const QByteArrayView header(m_bytes.constData(), kHeaderSize);
    const quint32 fatSectors = u32At(header, 0x2C);
    m_directoryStart = u32At(header, 0x30);
    m_miniCutoff = u32At(header, 0x38);
    m_miniTableStart = u32At(header, 0x3C);
    quint32 difatSector = u32At(header, 0x44);
    // Bounds the list filled below: a table cannot take up more sectors than the file has.
    if (fatSectors > m_sectorCount)
        throw damaged(QStringLiteral("tabellen over sektorer er større end filen."));

    QList<quint32> fatSectorList;
    for (int i = 0; i < kHeaderDifatEntries && quint32(fatSectorList.size()) < fatSectors; ++i)
        fatSectorList.append(u32At(header, 0x4C + 4 * i));
    // Further entries live in a chain of sectors; each visited once at most.
    const int perSector = (1 << m_sectorShift) / 4 - 1;
    // Counts steps through the chain, so one that loops back ends in an error instead of running
    // on.
    quint32 visited = 0;
    while (quint32(fatSectorList.size()) < fatSectors) {
        if (difatSector > kMaxRegularSector || ++visited > m_sectorCount)
            throw damaged(QStringLiteral("tabellen over sektorer er ufuldstændig."));
        const QByteArrayView block = sector(difatSector);
        for (int i = 0; i < perSector && quint32(fatSectorList.size()) < fatSectors; ++i) {
            if (qsizetype(4 * i + 4) > block.size())
                throw damaged(QStringLiteral("tabellen over sektorer er ufuldstændig."));
            fatSectorList.append(u32At(block, 4 * i));
        }
        // The last 4 bytes of a block name the next one: with 512-byte sectors, 127 entries and
        // then the link at offset 508.
        difatSector = qsizetype(4 * perSector + 4) <= block.size() ? u32At(block, 4 * perSector)
                                                                   : kEndOfChain;
    }

    // Appended in list order, so that m_fat[n] holds the sector that follows sector n.
    for (quint32 fatSector : fatSectorList) {
        const QByteArrayView block = sector(fatSector);
        for (qsizetype offset = 0; offset + 4 <= block.size(); offset += 4)
            m_fat.append(u32At(block, offset));
    }
}

// Follows the links from start to the end mark: with table[3] = 4 and table[4] = kEndOfChain,
// start 3 gives {3, 4}. It stops once it holds one sector more than the limit, so callers can only
// conclude that a chain is too short, not how long it is.
QList<quint32> CompoundFileReader::chain(quint32 start, const QList<quint32>& table,
                                         qsizetype limit) const
{
    QList<quint32> sectors;
    QList<bool> seen(table.size(), false);
    for (quint32 current = start; current != kEndOfChain; current = table[current]) {
        // Catches the reserved marks too, as they exceed the size of any table read here.
        if (current >= quint32(table.size()))
            throw damaged(QStringLiteral("en sektorkæde peger uden for filen."));
        if (seen[current])
            throw damaged(QStringLiteral("en sektorkæde løber i ring."));
        seen[current] = true;
        sectors.append(current);
        if (sectors.size() > limit)
            break; // the rest is not needed
    }
    return sectors;
}

QByteArray CompoundFileReader::chainContents(quint32 start, quint64 size) const
{
    const qsizetype sectorSize = qsizetype(1) << m_sectorShift;
    // Rejects an impossible size before it is used to reserve memory.
    if (size > quint64(m_bytes.size()))
        throw damaged(QStringLiteral("en datastrøm er større end filen."));
    // Rounds up: 1000 bytes need (1000 + 511) / 512 = 2 sectors, and the 1024 bytes collected are
    // then cut to 1000.
    const qsizetype needed = (qsizetype(size) + sectorSize - 1) / sectorSize;
    const QList<quint32> sectors = chain(start, m_fat, needed);
    if (sectors.size() < needed)
        throw damaged(QStringLiteral("en datastrøm er afkortet."));
    QByteArray contents;
    contents.reserve(qsizetype(size));
    for (qsizetype i = 0; i < needed; ++i)
        contents.append(sector(sectors[i]));
    // Enough sectors can still give too few bytes when the file's short last sector is among them.
    if (contents.size() < qsizetype(size))
        throw damaged(QStringLiteral("en datastrøm er afkortet."));
    contents.truncate(qsizetype(size));
    return contents;
}

QByteArray CompoundFileReader::miniContents(quint32 start, quint64 size) const
{
    const qsizetype miniSize = qsizetype(1) << m_miniSectorShift;
    // Rounds up as in chainContents(): 100 bytes take two pieces of 64.
    const qsizetype needed = (qsizetype(size) + miniSize - 1) / miniSize;
    const QList<quint32> sectors = chain(start, m_miniFat, needed);
    if (sectors.size() < needed)
        throw damaged(QStringLiteral("en datastrøm er afkortet."));
    QByteArray contents;
    for (qsizetype i = 0; i < needed; ++i) {
        const qsizetype offset = qsizetype(sectors[i]) * miniSize;
        if (offset + miniSize > m_miniStream.size())
            throw damaged(QStringLiteral("en lille datastrøm ligger uden for filen."));
        contents.append(m_miniStream.constData() + offset, miniSize);
    }
    contents.truncate(qsizetype(size));
    return contents;
}

void CompoundFileReader::readDirectory()
{
    // The directory's size is taken from its chain: three 512-byte sectors make 1536 bytes, thus
    // 12 entries.
    const QByteArray directory = chainContents(
        m_directoryStart, quint64(chain(m_directoryStart, m_fat, m_sectorCount).size())
                              << m_sectorShift);
    for (qsizetype offset = 0; offset + kEntrySize <= directory.size(); offset += kEntrySize) {
        ByteReader entry(QByteArrayView(directory).sliced(offset, kEntrySize));
        ByteReader rawName(entry.bytes(64));
        // The stored length counts bytes including the final 0: 18 gives 8 characters. A length of
        // 0 gives -1, and the name stays empty.
        const int nameLength = std::min<int>(entry.u16(), 64) / 2 - 1; // without the final 0
        Entry parsed;
        for (int i = 0; i < nameLength; ++i)
            parsed.name.append(QChar(rawName.u16()));
        parsed.type = entry.u8();
        // Moves from offset 67 to 116, where the start sector stands, followed by the size.
        entry.skip(1 + 12 + 16 + 4 + 16);
        parsed.start = entry.u32();
        parsed.size = entry.u32(); // the high half is unused by Excel 95/97 workbooks
        m_entries.append(parsed);
    }
    if (m_entries.isEmpty() || m_entries.first().type != kRootEntry)
        throw damaged(QStringLiteral("filens indholdsfortegnelse mangler."));

    if (m_miniTableStart != kEndOfChain) {
        const qsizetype tableSectors = chain(m_miniTableStart, m_fat, m_sectorCount).size();
        const QByteArray table =
            chainContents(m_miniTableStart, quint64(tableSectors) << m_sectorShift);
        for (qsizetype offset = 0; offset + 4 <= table.size(); offset += 4)
            m_miniFat.append(u32At(table, offset));
        // The root entry's own start and size describe the mini stream, which is why it must come
        // first in the directory. It lies in regular sectors.
        const Entry& root = m_entries.first();
        m_miniStream = chainContents(root.start, root.size);
    }
}

QByteArray CompoundFileReader::stream(const QStringList& names) const
{
    // Names are tried in the caller's order, so an earlier name wins wherever its entry stands in
    // the directory.
    for (const QString& name : names) {
        for (const Entry& entry : m_entries) {
            if (entry.type != kStreamEntry || entry.name.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            // The size alone decides which table the start number refers to; a stream exactly at
            // the cutoff uses regular sectors.
            return entry.size < m_miniCutoff ? miniContents(entry.start, entry.size)
                                             : chainContents(entry.start, entry.size);
        }
    }
    return {};
}

} // namespace mandrol::xls
