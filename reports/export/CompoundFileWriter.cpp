/*
 * Builds a compound file in memory, the container format of older Office documents, from named
 * streams. addStream collects them; build sorts them, gives every part its sector numbers and then
 * writes the parts in that same order: header, streams, directory, FAT and DIFAT. The numbers are
 * worked out before any bytes are written, so the two halves of build must agree on order and
 * sizes.
 */
#include "reports/export/CompoundFileWriter.h"

#include <QtEndian>
#include <algorithm>

namespace mandrol
{

namespace
{

constexpr int kSector = 512;
constexpr quint32 kFree = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSector = 0xFFFFFFFD;
constexpr quint32 kDifatSector = 0xFFFFFFFC;
// A FAT or DIFAT entry is a 32-bit sector number, so 128 fit in a sector.
constexpr int kEntriesPerSector = kSector / 4;
// The header lists the first 109 FAT sectors; each further DIFAT sector lists 127 more and
// the next DIFAT sector.
constexpr int kHeaderFatEntries = 109;

// Rounds up in steps of 127, as the last entry of each DIFAT sector is the link. 109 FAT sectors
// need none, 110 to 236 need one and 237 need two.
int difatSectorsFor(int fatSectors)
{
    const int beyondHeader = fatSectors - kHeaderFatEntries;
    return beyondHeader > 0 ? (beyondHeader + kEntriesPerSector - 2) / (kEntriesPerSector - 1) : 0;
}
constexpr int kMiniCutoff = 4096;

// Writes in place and does not grow the array; the bytes at this offset must already exist.
void put16(QByteArray& out, int at, quint16 v)
{
    qToLittleEndian(v, out.data() + at);
}
void put32(QByteArray& out, int at, quint32 v)
{
    qToLittleEndian(v, out.data() + at);
}

int sectorsFor(qsizetype bytes)
{
    return int((bytes + kSector - 1) / kSector);
}

// Directory order: shorter names first, then by upper-case code units.
bool lessName(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return a.size() < b.size();
    return a.toUpper() < b.toUpper();
}

} // namespace

// A stream below the cutoff would belong in the mini stream, which this writer does not produce.
// Padding with zeros to 4096 bytes keeps it in ordinary sectors, and the padded length is the one
// recorded in the directory.
void CompoundFileWriter::addStream(const QString& name, QByteArray data)
{
    if (data.size() < kMiniCutoff)
        data.append(QByteArray(kMiniCutoff - data.size(), '\0'));
    m_streams.append({name, std::move(data), 0});
}

QByteArray CompoundFileWriter::build() const
{
    // Sorted and numbered as a copy, so build leaves the writer unchanged and can be called again.
    QList<Stream> streams = m_streams;
    std::sort(streams.begin(), streams.end(),
              [](const Stream& a, const Stream& b) { return lessName(a.name, b.name); });
    // Sectors: the streams one after another, then the directory, the FAT and the DIFAT.
    int sector = 0;
    for (Stream& s : streams) {
        // Sector 0 is the one after the header, so sector n starts at byte (n + 1) * 512 of the
        // file.
        s.firstSector = quint32(sector);
        sector += sectorsFor(s.data.size());
    }
    // One more for the root entry. Entries take 128 bytes, four to a sector, so five entries need
    // two sectors.
    const int entries = int(streams.size()) + 1;
    const int directorySectors = (entries + 3) / 4;
    const quint32 directoryStart = quint32(sector);
    sector += directorySectors;
    // The FAT covers every sector, its own and the DIFAT's included.
    int fatSectors = 1;
    // Each added FAT sector needs an entry itself, hence the search. 127 sectors and one FAT
    // sector just fill its 128 entries; with 128 sectors two are needed.
    while (sector + fatSectors + difatSectorsFor(fatSectors) > fatSectors * kEntriesPerSector)
        ++fatSectors;
    const int difatSectors = difatSectorsFor(fatSectors);
    const quint32 fatStart = quint32(sector);
    const quint32 difatStart = fatStart + quint32(fatSectors);
    const int total = sector + fatSectors + difatSectors;

    QByteArray header(kSector, '\0');
    const uchar signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::copy(signature, signature + 8, header.begin());
    put16(header, 24, 0x003E);
    put16(header, 26, 0x0003);
    put16(header, 28, 0xFFFE);
    // The sector size as a power of two: 9 gives 512 and must change together with kSector.
    put16(header, 30, 9);
    put16(header, 32, 6);
    put32(header, 44, quint32(fatSectors));
    put32(header, 48, directoryStart);
    put32(header, 56, kMiniCutoff);
    put32(header, 60, kEndOfChain);
    put32(header, 64, 0);
    put32(header, 68, difatSectors > 0 ? difatStart : kEndOfChain);
    put32(header, 72, quint32(difatSectors));
    // The 109 entries from byte 76 end exactly at byte 512, the end of the header.
    for (int i = 0; i < kHeaderFatEntries; ++i)
        put32(header, 76 + 4 * i, i < fatSectors ? fatStart + quint32(i) : kFree);

    QByteArray body;
    for (const Stream& s : streams) {
        body.append(s.data);
        body.append(QByteArray(sectorsFor(s.data.size()) * kSector - s.data.size(), '\0'));
    }
    // A balanced enough tree for a handful of streams: the first is the root's child, each
    // next one the right sibling of the one before, red below the first.
    QByteArray directory = directoryEntry(QStringLiteral("Root Entry"), 5, 1, kFree, kFree,
                                          streams.isEmpty() ? kFree : 1, kEndOfChain, 0);
    // The root is entry 0, so stream i is entry i + 1 and its right sibling i + 2. Linking only to
    // the right is a valid search tree because the streams are sorted.
    for (int i = 0; i < streams.size(); ++i)
        directory.append(directoryEntry(streams[i].name, 2, i == 0 ? 1 : 0, kFree,
                                        i + 1 < streams.size() ? quint32(i + 2) : kFree, kFree,
                                        streams[i].firstSector, quint32(streams[i].data.size())));
    // Fills the last directory sector with unused entries, whose links must read as free rather
    // than zero, since zero would point to the root.
    while (directory.size() < directorySectors * kSector)
        directory.append(directoryEntry(QString(), 0, 0, kFree, kFree, kFree, 0, 0));
    body.append(directory);

    QByteArray fat(fatSectors * kSector, '\0');
    // Four bytes of 0xFF make kFree, so entries past the last sector are already marked unused.
    std::fill(fat.begin(), fat.end(), char(0xFF));
    // Entry n of the FAT holds the number of the sector after n. A stream in sectors 0 to 7 gets 1
    // to 7 in its first seven entries and the end mark in the eighth.
    auto chain = [&](quint32 first, int count) {
        for (int i = 0; i < count; ++i)
            put32(fat, int(first + quint32(i)) * 4,
                  i + 1 < count ? first + quint32(i) + 1 : kEndOfChain);
    };
    for (const Stream& s : streams)
        chain(s.firstSector, sectorsFor(s.data.size()));
    chain(directoryStart, directorySectors);
    for (int i = 0; i < fatSectors; ++i)
        put32(fat, int(fatStart + quint32(i)) * 4, kFatSector);
    for (int i = 0; i < difatSectors; ++i)
        put32(fat, int(difatStart + quint32(i)) * 4, kDifatSector);
    body.append(fat);
    body.append(difat(fatStart, fatSectors, difatStart, difatSectors));
    Q_ASSERT(body.size() == total * kSector);
    return header + body;
}

// The FAT sectors beyond the header's 109, 127 to a sector, each sector ending with the next.
QByteArray CompoundFileWriter::difat(quint32 fatStart, int fatSectors, quint32 difatStart,
                                     int difatSectors)
{
    QByteArray difat(difatSectors * kSector, char(0xFF));
    for (int i = kHeaderFatEntries; i < fatSectors; ++i) {
        const int slot = i - kHeaderFatEntries;
        // Skips the link at the end of each sector: slot 126 lands at byte 504, slot 127 at byte
        // 512, the start of the next sector.
        const int at =
            (slot / (kEntriesPerSector - 1)) * kSector + (slot % (kEntriesPerSector - 1)) * 4;
        put32(difat, at, fatStart + quint32(i));
    }
    for (int d = 0; d < difatSectors; ++d)
        put32(difat, d * kSector + kSector - 4,
              d + 1 < difatSectors ? difatStart + quint32(d) + 1 : kEndOfChain);
    return difat;
}

QByteArray CompoundFileWriter::directoryEntry(const QString& name, quint8 type, quint8 color,
                                              quint32 left, quint32 right, quint32 child,
                                              quint32 start, quint32 size)
{
    QByteArray entry(128, '\0');
    // The name field has 64 bytes: 31 UTF-16 units and a closing zero.
    const QString cut = name.left(31);
    for (int i = 0; i < cut.size(); ++i)
        put16(entry, 2 * i, cut.at(i).unicode());
    // The length is in bytes and counts the closing zero, so "Root Entry" gives 22; an unused
    // entry has 0.
    put16(entry, 64, name.isEmpty() ? 0 : quint16((cut.size() + 1) * 2));
    entry[66] = char(type);
    entry[67] = char(color);
    put32(entry, 68, left);
    put32(entry, 72, right);
    put32(entry, 76, child);
    put32(entry, 116, start);
    put32(entry, 120, size);
    return entry;
}

} // namespace mandrol
