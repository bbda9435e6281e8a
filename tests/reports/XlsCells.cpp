/*
 * Reads cell texts out of an .xls file without a spreadsheet library, so that tests can compare
 * what was exported. The sector table is loaded first, then the directory, and chain() joins the
 * sectors of each stream it lists. The workbook stream is then walked record by record into a list
 * of rows.
 */
#include "XlsCells.h"

#include <QtEndian>
#include <cstring>

namespace mandrol::test
{

namespace
{

quint16 u16(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}
quint32 u32(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

// The header takes the first 512 bytes, so sector 0 starts at 512 and sector 3 at 2048.
QByteArray sector(const QByteArray& file, quint32 id)
{
    return file.mid(512 + qsizetype(id) * 512, 512);
}

// Each table entry gives the next sector; the end marker is larger than the table and so stops the
// loop. The last sector is cut to `size`.
QByteArray chain(const QByteArray& file, const QList<quint32>& fat, quint32 start, quint32 size)
{
    QByteArray out;
    for (quint32 s = start; s < quint32(fat.size()) && out.size() < qsizetype(size); s = fat[s])
        out += sector(file, s);
    return out.left(size);
}

} // namespace

QList<QStringList> readXlsCells(const QByteArray& file, QString* author)
{
    if (file.size() < 1024 || !file.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return {};
    QList<quint32> fat;
    for (quint32 i = 0; i < u32(file, 44); ++i) {
        const QByteArray s = sector(file, u32(file, 76 + 4 * i));
        for (int k = 0; k < 128; ++k)
            fat.append(u32(s, 4 * k));
    }
    // The directory's length is not passed on, so a huge size lets the chain run to its end
    // marker.
    const QByteArray directory = chain(file, fat, u32(file, 48), 0x7FFFFFFF);
    QByteArray workbook;
    QByteArray summary;
    for (qsizetype e = 0; e + 128 <= directory.size(); e += 128) {
        // The length is in bytes with the terminator: 18 for "Workbook" gives 8 characters, and 0
        // in an unused entry gives 0, not -1.
        const QString name =
            QString::fromUtf16(reinterpret_cast<const char16_t*>(directory.constData() + e),
                               std::max(0, u16(directory, e + 64) / 2 - 1));
        const QByteArray data = chain(file, fat, u32(directory, e + 116), u32(directory, e + 120));
        if (name == QLatin1String("Workbook"))
            workbook = data;
        if (name == QLatin1String("\x05SummaryInformation"))
            summary = data;
    }
    if (author && summary.contains("MandROL"))
        *author = QStringLiteral("MandROL");
    QList<QStringList> cells;
    int sheets = 0;
    for (qsizetype at = 0; at + 4 <= workbook.size();) {
        const quint16 type = u16(workbook, at);
        const quint16 length = u16(workbook, at + 2);
        const QByteArray body = workbook.mid(at + 4, length);
        at += 4 + length;
        // The first such record opens the workbook's globals, the second the first sheet; a third
        // means that sheet is over.
        if (type == 0x0809 && ++sheets > 2)
            break;
        if (type != 0x0204 && type != 0x0203)
            continue;
        const int row = u16(body, 0);
        const int column = u16(body, 2);
        QString value;
        if (type == 0x0204) {
            const int count = u16(body, 6);
            value =
                QString::fromUtf16(reinterpret_cast<const char16_t*>(body.constData() + 9), count);
        } else {
            double number;
            std::memcpy(&number, body.constData() + 6, 8);
            // The default format keeps six significant digits, so 1234567 reads as "1.23457e+06".
            value = QString::number(number);
        }
        // Gaps are padded: a first cell at row 2, column 3 leaves rows 0 and 1 empty and puts
        // three empty strings before it.
        while (cells.size() <= row)
            cells.append(QStringList());
        while (cells[row].size() <= column)
            cells[row].append(QString());
        cells[row][column] = value;
    }
    return cells;
}

} // namespace mandrol::test
