/*
 * Builds an Excel 97 workbook in memory as two streams of a compound file: the workbook and its
 * document properties. The workbook stream is a run of typed, length-prefixed records, first the
 * globals (fonts, cell formats, sheet name), then the one sheet. Cells point to formats and
 * formats to fonts by position, so the order in which globals() adds them must agree with the
 * indexes sheet() uses. Numbers are stored little-endian whatever the machine.
 */
#include "reports/export/XlsExport.h"

#include "reports/export/CompoundFileWriter.h"
#include "reports/export/ExportValue.h"

#include <QtEndian>
#include <cstring>

namespace mandrol
{

namespace
{

// The size limits of a BIFF8 sheet. The heading takes one row, so at most 65535 data rows are
// written.
constexpr int kRowLimit = 65536;
constexpr int kColumnLimit = 256;
// Positions among the XF records of globals(): fifteen style formats take 0 to 14, so the plain
// cell format is 15 and the bold one 16.
constexpr quint16 kCellXf = 15;
constexpr quint16 kHeadingXf = 16;

// Gathers finished records. A body is first put together in its own byte array with the static
// helpers, because its length has to be written ahead of it.
class Records
{
public:
    void add(quint16 type, const QByteArray& body)
    {
        u16(m_out, type);
        // The length field has 16 bits. The longest label body stays far below that: 6 bytes of
        // position and format, 3 of string header and 255 * 2 of text make 519.
        u16(m_out, quint16(body.size()));
        m_out.append(body);
    }
    const QByteArray& bytes() const { return m_out; }

    static void u8(QByteArray& b, quint8 v) { b.append(char(v)); }
    static void u16(QByteArray& b, quint16 v)
    {
        char d[2];
        qToLittleEndian(v, d);
        b.append(d, 2);
    }
    static void u32(QByteArray& b, quint32 v)
    {
        char d[4];
        qToLittleEndian(v, d);
        b.append(d, 4);
    }
    static void f64(QByteArray& b, double v)
    {
        quint64 bits;
        // Copies the bit pattern; reading the double through an integer pointer would break the
        // aliasing rules.
        std::memcpy(&bits, &v, 8);
        char d[8];
        qToLittleEndian(bits, d);
        b.append(d, 8);
    }
    // A string with a 1- or 2-byte length, stored as UTF-16.
    static void text(QByteArray& b, const QString& s, bool longLength)
    {
        // 255 is the most a one-byte length can hold, and the cut applies to the two-byte form
        // too. The length counts UTF-16 units, not bytes.
        const QString cut = s.left(255);
        if (longLength)
            u16(b, quint16(cut.size()));
        else
            u8(b, quint8(cut.size()));
        // Flag 1 says that each character takes two bytes.
        u8(b, 1);
        for (QChar c : cut)
            u16(b, c.unicode());
    }

private:
    QByteArray m_out;
};

// The record that opens a substream: 0x0600 is the BIFF8 version, and `kind` is 0x0005 for the
// globals or 0x0010 for a worksheet.
QByteArray bof(quint16 kind)
{
    QByteArray b;
    Records::u16(b, 0x0600);
    Records::u16(b, kind);
    Records::u16(b, 0x0DBB);
    Records::u16(b, 0x07CC);
    Records::u32(b, 0);
    Records::u32(b, 0x06);
    return b;
}

QByteArray font(bool bold)
{
    QByteArray b;
    Records::u16(b, 200); // 10 points in twips
    Records::u16(b, 0);
    Records::u16(b, 0x7FFF);
    Records::u16(b, bold ? 700 : 400);
    Records::u16(b, 0);
    Records::u8(b, 0);
    Records::u8(b, 2); // swiss family
    Records::u8(b, 0);
    Records::u8(b, 0);
    Records::text(b, QStringLiteral("Arial"), false);
    return b;
}

QByteArray xf(quint16 fontIndex, bool style)
{
    QByteArray b;
    Records::u16(b, fontIndex);
    Records::u16(b, 0);                       // General number format
    Records::u16(b, style ? 0xFFF5 : 0x0001); // style: locked, parent none; cell: locked, parent 0
    Records::u8(b, 0x20);                     // bottom aligned
    Records::u8(b, 0);
    Records::u8(b, 0);
    Records::u8(b, style ? 0 : 0xF8); // a cell states all its attributes
    Records::u32(b, 0);               // no borders
    Records::u32(b, 0);
    Records::u16(b, 0x20C0); // pattern colours: automatic
    return b;
}

} // namespace

QByteArray XlsExport::write(const ExportTable& table)
{
    const QString sheetName = table.title.isEmpty() ? QStringLiteral("Ark1") : table.title.left(31);
    // The sheet's offset is known once the globals are built; their size does not depend on it.
    const QByteArray probe = globals(sheetName, 0);
    CompoundFileWriter file;
    // The sheet follows the globals directly, so the length of the probe is the position of the
    // sheet's first record in the joined stream.
    file.addStream(QStringLiteral("Workbook"),
                   globals(sheetName, quint32(probe.size())) + sheet(table));
    file.addStream(QStringLiteral("\x05SummaryInformation"), summaryInformation());
    return file.build();
}

QByteArray XlsExport::globals(const QString& sheetName, quint32 sheetOffset)
{
    Records r;
    r.add(0x0809, bof(0x0005));
    QByteArray b;
    Records::u16(b, 1200); // UTF-16
    r.add(0x0042, b);
    b.clear();
    for (quint16 v : {0, 0, 0x4000, 0x2000, 0x0038, 0, 0, 1, 0x0258})
        Records::u16(b, v);
    r.add(0x003D, b); // WINDOW1
    // Font index 4 does not exist in BIFF, so five records get the indexes 0, 1, 2, 3 and 5.
    // Adding or removing a font here changes what xf(5, false) refers to.
    for (int i = 0; i < 4; ++i)
        r.add(0x0031, font(false));
    r.add(0x0031, font(true)); // index 5: the record after the fourth counts as five
    // The style formats must come before the cell formats; the first of them is number 0, the
    // parent that both cell formats name.
    for (int i = 0; i < 15; ++i)
        r.add(0x00E0, xf(0, true));
    r.add(0x00E0, xf(0, false));
    r.add(0x00E0, xf(5, false));
    b.clear();
    // Format 0 with the built-in bit set, followed by the built-in style number 0, which is
    // Normal.
    Records::u16(b, 0x8000);
    Records::u8(b, 0);
    Records::u8(b, 0xFF);
    r.add(0x0293, b); // STYLE Normal
    b.clear();
    Records::u32(b, sheetOffset);
    Records::u8(b, 0);
    Records::u8(b, 0);
    Records::text(b, sheetName, false);
    r.add(0x0085, b); // BOUNDSHEET
    // An empty end-of-file record closes the substream; sheet() ends in the same way.
    r.add(0x000A, QByteArray());
    return r.bytes();
}

QByteArray XlsExport::sheet(const ExportTable& table)
{
    const int columns = std::min<int>(int(table.rows.columns().size()), kColumnLimit);
    // Heading included: 100000 data rows give min(100001, 65536) = 65536, and the loop below then
    // writes data rows 0 to 65534. An empty dataset still gets its heading row.
    const int rows = std::min(table.rows.rowCount() + 1, kRowLimit);
    Records r;
    r.add(0x0809, bof(0x0010));
    QByteArray b;
    // First row and last row plus one, then the same for the columns, so the counts can be used as
    // they are.
    Records::u32(b, 0);
    Records::u32(b, quint32(rows));
    Records::u16(b, 0);
    Records::u16(b, quint16(columns));
    Records::u16(b, 0);
    r.add(0x0200, b); // DIMENSIONS
    b.clear();
    Records::text(b, QStringLiteral("&C&P&R&D"), true);
    r.add(0x0015, b); // FOOTER: page number centred, date right
    if (columns > 0) {
        b.clear();
        // First and last column, both included. Without columns the last would wrap round to
        // 65535, hence the check above.
        Records::u16(b, 0);
        Records::u16(b, quint16(columns - 1));
        // Widths are given in 1/256 of a character.
        Records::u16(b, 20 * 256);
        Records::u16(b, kCellXf);
        Records::u16(b, 0);
        Records::u16(b, 0);
        r.add(0x007D, b); // COLINFO: width 20
    }
    b.clear();
    Records::u16(b, 0x06B6);
    Records::u16(b, 0);
    Records::u16(b, 0);
    Records::u32(b, 0x40);
    Records::u16(b, 0);
    Records::u16(b, 0);
    Records::u32(b, 0);
    r.add(0x023E, b); // WINDOW2

    // Adds a text cell to `r`; headings and data cells share it and differ only in format.
    auto label = [&](int row, int column, const QString& text, quint16 format) {
        QByteArray cell;
        Records::u16(cell, quint16(row));
        Records::u16(cell, quint16(column));
        Records::u16(cell, format);
        Records::text(cell, text, true);
        r.add(0x0204, cell);
    };
    for (int c = 0; c < columns; ++c)
        label(0, c, table.rows.columns()[c], kHeadingXf);
    for (int row = 0; row + 1 < rows; ++row) {
        table.progress(row);
        for (int c = 0; c < columns; ++c) {
            const QVariant value = table.rows.value(row, c);
            // A null value gets no record, which leaves the cell blank instead of holding an empty
            // text.
            if (value.isNull())
                continue;
            // Numbers are stored as doubles, so that Excel can calculate with them and sort them
            // by value.
            if (ExportValue::isNumber(value)) {
                QByteArray cell;
                Records::u16(cell, quint16(row + 1));
                Records::u16(cell, quint16(c));
                Records::u16(cell, kCellXf);
                Records::f64(cell, value.toDouble());
                r.add(0x0203, cell);
            } else {
                label(row + 1, c, ExportValue::text(value), kCellXf);
            }
        }
    }
    r.add(0x000A, QByteArray());
    return r.bytes();
}

QByteArray XlsExport::summaryInformation()
{
    // One property set section: code page, author and application name.
    auto lpstr = [](const QByteArray& text) {
        // Type 0x1E, the length with the closing null, the text, then padding to a multiple of
        // four. "MandROL" has length 8 and takes 4 + 4 + 8 = 16 bytes, with no padding needed.
        QByteArray p;
        Records::u32(p, 0x1E);
        Records::u32(p, quint32(text.size() + 1));
        p.append(text);
        p.append('\0');
        while (p.size() % 4)
            p.append('\0');
        return p;
    };
    QByteArray codePage;
    Records::u32(codePage, 0x02);
    Records::u16(codePage, 1252);
    // Pads the two-byte code page so that the next value starts on a multiple of four.
    Records::u16(codePage, 0);
    const QList<QPair<quint32, QByteArray>> properties = {
        {1, codePage}, {4, lpstr("MandROL")}, {0x12, lpstr("MandROL")}};
    QByteArray values;
    QByteArray index;
    // Offsets count from the start of the section: 8 bytes for size and count plus 8 for each
    // index entry. Three properties give 32, so the values lie at 32, 40 and 56, and the section
    // is 72 bytes long.
    const quint32 headerSize = 8 + 8 * quint32(properties.size());
    for (const auto& [id, value] : properties) {
        Records::u32(index, id);
        Records::u32(index, headerSize + quint32(values.size()));
        values.append(value);
    }
    QByteArray section;
    Records::u32(section, headerSize + quint32(values.size()));
    Records::u32(section, quint32(properties.size()));
    section += index + values;

    QByteArray out;
    Records::u16(out, 0xFFFE);
    Records::u16(out, 0);
    Records::u32(out, 0x00020006);
    out.append(QByteArray(16, '\0'));
    Records::u32(out, 1);
    const uchar fmtid[16] = {0xE0, 0x85, 0x9F, 0xF2, 0xF9, 0x4F, 0x68, 0x10,
                             0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9};
    out.append(reinterpret_cast<const char*>(fmtid), 16);
    // Where the section starts, which is the number of bytes written so far with this field: 2 + 2
    // + 4 + 16 + 4 + 16 + 4 = 48. A change to the header must change this too.
    Records::u32(out, 48);
    return out + section;
}

} // namespace mandrol
