/*
 * Builds an .xlsx package in memory: a zip written through QuaZip into a buffer whose bytes are
 * returned. The small parts are fixed XML or short templates, while the sheet is streamed into its
 * entry. Parts find one another by path and relationship id, so renaming one means changing its
 * add() call, the content types and the relations together. A failure at any step throws, so the
 * caller does not receive a half-written package.
 */
#include "reports/export/XlsxExport.h"

#include "reports/engine/ReportError.h"
#include "reports/export/ExportValue.h"

#include <QBuffer>
#include <quazip.h>
#include <quazipfile.h>

namespace mandrol
{

namespace
{

// The size limits of an .xlsx sheet. The heading takes one row, which leaves 1048575 for data.
constexpr int kRowLimit = 1048576;
constexpr int kColumnLimit = 16384;

// Names the type of each part by its absolute path. A part missing here would count as plain XML
// by the default for that extension, and Excel would not recognise it.
const char* const kContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/><Override PartName="/docProps/core.xml" ContentType="application/vnd.openxmlformats-package.core-properties+xml"/><Override PartName="/docProps/app.xml" ContentType="application/vnd.openxmlformats-officedocument.extended-properties+xml"/></Types>)";

// Where a reader of the package starts: it leads to the workbook and the two property parts, with
// targets relative to the package root.
const char* const kPackageRelations =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" Target="docProps/core.xml"/><Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties" Target="docProps/app.xml"/></Relationships>)";

const char* const kApp =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties"><Application>MandROL</Application></Properties>)";

// rId1 is the id that workbook() gives its sheet. Targets are relative to the xl folder, so
// "styles.xml" means xl/styles.xml.
const char* const kWorkbookRelations =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/></Relationships>)";

// Style 0: Arial 10; style 1: Arial 10 bold.
const char* const kStyles =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><fonts count="2"><font><sz val="10"/><name val="Arial"/><family val="2"/></font><font><b/><sz val="10"/><name val="Arial"/><family val="2"/></font></fonts><fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills><borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders><cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs><cellXfs count="2"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/><xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1"/></cellXfs><cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles></styleSheet>)";

// Both values go into one arg() call, so a title that itself contains "%2" is not filled in a
// second time. The time is converted to UTC and written in ISO form with a closing Z, as W3CDTF
// allows.
QByteArray core(const QString& title, const QDateTime& created)
{
    return QStringLiteral(
               R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><dc:title>%1</dc:title><dc:creator>MandROL</dc:creator><dcterms:created xsi:type="dcterms:W3CDTF">%2</dcterms:created></cp:coreProperties>)")
        .arg(title.toHtmlEscaped(), created.toUTC().toString(Qt::ISODate))
        .toUtf8();
}

// The name stands inside a quoted attribute, so quotes have to be escaped as well as angle
// brackets and ampersands.
QByteArray workbook(const QString& sheetName)
{
    return QStringLiteral(
               R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="%1" sheetId="1" r:id="rId1"/></sheets></workbook>)")
        .arg(sheetName.toHtmlEscaped())
        .toUtf8();
}

[[noreturn]] void notWritten(const QString& name)
{
    throw ReportError(QStringLiteral("Regnearket kan ikke skrives (%1).").arg(name));
}

// Writes one whole part as an entry of the zip. The entry is closed before returning because a zip
// being written can have only one entry open at a time. A short write counts as a failure.
void add(QuaZip& zip, const QString& name, const QByteArray& data)
{
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)) || file.write(data) != data.size())
        notWritten(name);
    file.close();
}

// A text cell: inline, so that the workbook needs no shared-string table.
void appendText(QByteArray& out, const QByteArray& ref, const QString& value, int style)
{
    // The style is a position in cellXfs of kStyles, 0 plain or 1 bold. The space attribute keeps
    // leading and trailing blanks, which a reader could otherwise drop.
    out += R"(<c r=")" + ref + R"(" t="inlineStr" s=")" + QByteArray::number(style) +
           R"("><is><t xml:space="preserve">)" + value.toHtmlEscaped().toUtf8() + "</t></is></c>";
}

} // namespace

QByteArray XlsxExport::write(const ExportTable& table)
{
    QBuffer buffer;
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdCreate))
        throw ReportError(QStringLiteral("Regnearket kan ikke skrives."));
    add(zip, QStringLiteral("[Content_Types].xml"), kContentTypes);
    add(zip, QStringLiteral("_rels/.rels"), kPackageRelations);
    add(zip, QStringLiteral("docProps/core.xml"), core(table.title, table.exported));
    add(zip, QStringLiteral("docProps/app.xml"), kApp);
    // Excel allows at most 31 characters in a sheet name; the document properties keep the full
    // title.
    add(zip, QStringLiteral("xl/workbook.xml"),
        workbook(table.title.isEmpty() ? QStringLiteral("Ark1") : table.title.left(31)));
    add(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), kWorkbookRelations);
    add(zip, QStringLiteral("xl/styles.xml"), kStyles);
    writeSheet(zip, table);
    // Closing writes the zip's central directory, without which the package cannot be opened, so
    // the error check and the reading of the buffer must come after it.
    zip.close();
    if (zip.getZipError() != 0)
        throw ReportError(QStringLiteral("Regnearket kan ikke skrives."));
    return buffer.data();
}

void XlsxExport::writeSheet(QuaZip& zip, const ExportTable& table)
{
    // Written into the package row by row: the sheet of a long list never stands whole in
    // memory beside its compressed copy.
    const QString name = QStringLiteral("xl/worksheets/sheet1.xml");
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)))
        notWritten(name);
    // Hands the gathered XML to the open entry and empties it, so that `out` holds about one row
    // at a time.
    const auto flush = [&](QByteArray& out) {
        if (file.write(out) != out.size())
            notWritten(name);
        out.clear();
    };
    const int columns = int(std::min<qsizetype>(table.rows.columns().size(), kColumnLimit));
    const int rows = std::min(table.rows.rowCount(), kRowLimit - 1);
    // The column letters are worked out once here instead of again for every cell.
    QList<QByteArray> columnNames;
    for (int c = 0; c < columns; ++c)
        columnNames.append(columnName(c).toLatin1());
    QByteArray out = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)";
    // The column widths must stand before the sheet data in the file. With no columns the range
    // would run from 1 to 0, so the element is left out.
    if (columns > 0)
        out += R"(<cols><col min="1" max=")" + QByteArray::number(columns) +
               R"(" width="20" customWidth="1"/></cols>)";
    out += R"(<sheetData><row r="1">)";
    // The heading stays in `out` until the first data row is flushed, or until the closing
    // elements when there are no rows.
    for (int c = 0; c < columns; ++c)
        appendText(out, columnNames[c] + '1', table.rows.columns()[c], 1);
    out += "</row>";
    for (int row = 0; row < rows; ++row) {
        table.progress(row);
        // Sheet rows count from 1 and the heading is row 1, so data row 0 becomes row 2.
        const QByteArray number = QByteArray::number(row + 2);
        out += R"(<row r=")" + number + R"(">)";
        for (int c = 0; c < columns; ++c) {
            const QVariant value = table.rows.value(row, c);
            // A null value leaves no cell. The ones after it still land in the right column, since
            // each cell states its own reference.
            if (value.isNull())
                continue;
            const QByteArray ref = columnNames[c] + number;
            if (ExportValue::isNumber(value))
                out += R"(<c r=")" + ref + R"("><v>)" +
                       QByteArray::number(value.toDouble(), 'g', 17) + "</v></c>";
            else
                appendText(out, ref, ExportValue::text(value), 0);
        }
        out += "</row>";
        flush(out);
    }
    // The footer has to follow the sheet data. Unescaped it reads &C&P&R&D: page number in the
    // centre, date on the right.
    out +=
        R"(</sheetData><headerFooter><oddFooter>&amp;C&amp;P&amp;R&amp;D</oddFooter></headerFooter></worksheet>)";
    flush(out);
    file.close();
    // Closing finishes the compressed entry and can itself fail, so the error is read afterwards.
    if (file.getZipError() != 0)
        notWritten(name);
}

// Column letters for a zero-based index. There is no digit for zero, hence the n - 1 in each step.
// Column 27 starts with n = 28: 27 % 26 = 1 gives B, then n = 27 / 26 = 1 gives A, so the name is
// "AB". Column 25 is "Z" and 26 is "AA".
QString XlsxExport::columnName(int column)
{
    QString name;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

} // namespace mandrol
