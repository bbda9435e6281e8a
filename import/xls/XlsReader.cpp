/*
 * Reads the first worksheet of a workbook stream into a table of cell texts. The global records
 * come first, because they supply the text version, the code page, the shared strings and the
 * sheet's position that the cell records rely on. Cells are then stored in one pass, and formulas
 * shared by several cells are filled in after it. Positions count from 0 in the file and in
 * formula rendering, but from 1 in the cell table.
 */
#include "import/xls/XlsReader.h"

#include "import/WorkbookError.h"
#include "import/xls/BiffRecords.h"
#include "import/xls/CompoundFileReader.h"
#include "import/xls/FormulaText.h"
#include "import/xls/SharedStrings.h"

#include <cstring>

namespace mandrol::xls
{

namespace
{

constexpr quint16 kGlobalsBof = 0x0005;
constexpr quint16 kWorksheetBof = 0x0010;
constexpr quint8 kWorksheetType = 0;
constexpr char kSharedTokens = 0x01; // the formula is that of the shared range at a cell

// Row and column take separate halves of the key, so two cells cannot collide: row 2, column 3
// gives 2 * 2^32 + 3.
quint64 cellKey(int row, int column)
{
    return (quint64(quint32(row)) << 32) | quint32(column);
}

WorkbookError damaged(const QString& what)
{
    return WorkbookError(QStringLiteral("Filen er beskadiget: %1").arg(what));
}

// A number packed into 30 bits: a whole number or the high bits of a double, perhaps times 100.
double rkValue(quint32 rk)
{
    // The lowest two bits are flags. The value 495 has both set: 495 >> 2 is 123, and divided by
    // 100 it gives 1.23. With neither set, 0x3FF00000 forms the high half of the double 1.0.
    double value = 0;
    if (rk & 0x02) {
        value = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100 : value;
}

} // namespace

CellTable XlsReader::read(const QByteArray& fileBytes)
{
    const CompoundFileReader file(fileBytes);
    XlsReader reader(file.stream({QStringLiteral("Workbook"), QStringLiteral("Book")}));
    if (reader.m_stream.isEmpty())
        throw WorkbookError(QStringLiteral("Filen indeholder ingen Excel-projektmappe."));
    // These records serve just to find the version. BiffText needs it before the globals can be
    // read, and readGlobals starts again from the beginning.
    BiffRecords globals(reader.m_stream, 0);
    reader.m_text.emplace(reader.readBof(globals, kGlobalsBof));
    reader.readSheet(reader.readGlobals(*reader.m_text));
    return std::move(reader.m_cells);
}

BiffText::Version XlsReader::readBof(BiffRecords& records, quint16 expectedType)
{
    // The id is checked before the record is read, so that a file from an older version gets its
    // own message instead of being called damaged.
    const quint16 id = records.peekId();
    if (id == 0x0009 || id == 0x0209 || id == 0x0409)
        throw WorkbookError(QStringLiteral("Filen er fra en Excel-version før Excel 95 og kan "
                                           "ikke læses. Gem den i et nyere format."));
    if (id != record::Bof)
        throw damaged(QStringLiteral("regnearkets begyndelse mangler."));
    ByteReader bof(records.next().data);
    const quint16 version = bof.u16();
    if (bof.u16() != expectedType)
        throw damaged(QStringLiteral("regnearkets begyndelse mangler."));
    if (version == 0x0600)
        return BiffText::Version::Biff8;
    if (version == 0x0500)
        return BiffText::Version::Biff5;
    throw WorkbookError(QStringLiteral("Filen er ikke gemt som Excel 95 eller Excel 97-2003 og "
                                       "kan ikke læses."));
}

qsizetype XlsReader::readGlobals(BiffText& text)
{
    BiffRecords records(m_stream, 0);
    records.next(); // the BOF, read already
    std::optional<qsizetype> firstSheet;
    while (!records.atEnd()) {
        const BiffRecord current = records.next();
        if (current.id == record::Eof)
            break;
        ByteReader reader(current.data);
        if (current.id == record::CodePage) {
            text.setCodePage(reader.u16());
        } else if (current.id == record::BoundSheet && !firstSheet) {
            const quint32 offset = reader.u32();
            reader.u8(); // visibility
            // A sheet of another type leaves firstSheet unset, so the search goes on; once a
            // worksheet is found, later ones are ignored.
            if (reader.u8() == kWorksheetType)
                firstSheet = offset;
        } else if (current.id == record::Sst && text.isBiff8()) {
            // The CONTINUE records must be gathered here, since the main loop would pass over them
            // and cut the table short.
            QList<QByteArrayView> segments{current.data};
            while (records.peekId() == record::Continue)
                segments.append(records.next().data);
            m_sharedStrings = SharedStrings::read(segments);
        }
    }
    if (!firstSheet)
        throw WorkbookError(QStringLiteral("Projektmappen indeholder intet regneark."));
    return *firstSheet;
}

void XlsReader::readSheet(qsizetype offset)
{
    if (offset >= m_stream.size())
        throw damaged(QStringLiteral("regnearket ligger uden for filen."));
    BiffRecords records(m_stream, offset);
    readBof(records, kWorksheetBof);
    while (!records.atEnd()) {
        const BiffRecord current = records.next();
        if (current.id == record::Eof)
            break;
        if (current.id == record::SharedFormula)
            readSharedFormula(current);
        else
            readCell(current);
    }
    // Waits for the end of the sheet because a cell may refer to a shared formula whose record
    // comes after it.
    renderSharedFormulas();
}

void XlsReader::readSharedFormula(const BiffRecord& current)
{
    ByteReader reader(current.data);
    const int firstRow = reader.u16();
    reader.u16(); // the last row
    const int firstColumn = reader.u8();
    reader.skip(1 + 2); // the last column, a reserved byte and the count of uses
    const quint16 size = reader.u16();
    // The key is the range's first cell counted from 0, the same form that readCell takes from the
    // token. The tokens are copied to keep them until the sheet is done.
    m_sharedFormulas.insert(cellKey(firstRow, firstColumn), reader.bytes(size).toByteArray());
}

void XlsReader::renderSharedFormulas()
{
    for (const SharedUse& use : std::as_const(m_sharedUses)) {
        const auto tokens = m_sharedFormulas.constFind(use.firstCell);
        // Without a matching shared formula the cell keeps the "=?" that readCell gave it.
        if (tokens != m_sharedFormulas.constEnd())
            m_cells.set(
                use.row, use.column,
                FormulaText(*m_text, m_formulaBudget).render(*tokens, use.row - 1, use.column - 1));
    }
}

bool XlsReader::isCell(quint16 id)
{
    switch (id) {
    case record::Label:
    case record::RString:
    case record::LabelSst:
    case record::Number:
    case record::Rk:
    case record::MulRk:
    case record::BoolErr:
    case record::Formula:
        return true;
    default:
        return false;
    }
}

void XlsReader::readCell(const BiffRecord& current)
{
    // Must come before the row and column are read, since other records need not begin with them.
    // A new cell type has to be added both to isCell and to the switch below.
    if (!isCell(current.id))
        return;
    ByteReader reader(current.data);
    const int row = reader.u16() + 1;
    const int column = reader.u16() + 1;
    if (current.id == record::MulRk)
        return readMulRk(reader, row, column);
    reader.u16(); // the cell's format
    switch (current.id) {
    case record::Label:
    case record::RString:
        return m_cells.set(row, column, m_text->string(reader, 2));
    case record::LabelSst:
        return m_cells.set(row, column, sharedString(reader.u32()));
    case record::Number:
        return m_cells.set(row, column, CellTable::numberText(reader.f64()));
    case record::Rk:
        return m_cells.set(row, column, CellTable::numberText(rkValue(reader.u32())));
    case record::BoolErr: {
        const quint8 value = reader.u8();
        if (reader.u8() == 0) // else an error value: the cell stays empty
            m_cells.set(row, column, CellTable::booleanText(value != 0));
        return;
    }
    case record::Formula: {
        reader.skip(8 + 2 + 4); // the stored result, flags and a reserved field
        const QByteArrayView tokens = reader.bytes(reader.u16());
        // The five bytes are the token and two 16-bit numbers, the row and column of the shared
        // range.
        if (tokens.size() == 5 && tokens[0] == kSharedTokens) {
            ByteReader base(tokens.sliced(1));
            // The row is read in its own statement because C++ does not fix the order in which
            // function arguments are evaluated.
            const int firstRow = base.u16();
            m_sharedUses.append({row, column, cellKey(firstRow, base.u16())});
        }
        // A shared formula is rendered here too; its token is unknown to FormulaText, so the cell
        // holds "=?" until renderSharedFormulas replaces it.
        return m_cells.set(
            row, column, FormulaText(*m_text, m_formulaBudget).render(tokens, row - 1, column - 1));
    }
    }
}

void XlsReader::readMulRk(ByteReader& reader, int row, int column)
{
    // Pairs of format and number, then the last column.
    for (; reader.remaining() >= 6 + 2; ++column) {
        reader.u16();
        m_cells.set(row, column, CellTable::numberText(rkValue(reader.u32())));
    }
}

QString XlsReader::sharedString(quint32 index) const
{
    // A table that ended early holds fewer strings than it stated, so the index is checked against
    // what was really read.
    if (index >= quint32(m_sharedStrings.size()))
        throw damaged(QStringLiteral("en celle henviser til en tekst, der ikke findes."));
    return m_sharedStrings[index];
}

} // namespace mandrol::xls
