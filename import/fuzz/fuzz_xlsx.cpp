// Feeds any bytes to the .xlsx reader: it must return cells or throw WorkbookError, nothing else.
// Input that is not a zip file is taken as the shared strings and the sheet's XML, split at the
// first NUL byte, and packed into a sound workbook, so that mutations reach the XML reading
// instead of stopping at the zip checksums.
#include "import/WorkbookError.h"
#include "import/xlsx/XlsxReader.h"

#include <QBuffer>
#include <cstddef>
#include <cstdint>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace
{

const QByteArray kWorkbook =
    "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheets><sheet name=\"Ark1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
const QByteArray kRelationships =
    "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>";

void addPart(QuaZip& zip, const QString& name, const QByteArray& contents)
{
    QuaZipFile part(&zip);
    if (part.open(QIODevice::WriteOnly, QuaZipNewInfo(name)))
        part.write(contents);
}

QByteArray packed(const QByteArray& input)
{
    const qsizetype split = input.indexOf('\0');
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QuaZip zip(&buffer);
    zip.open(QuaZip::mdCreate);
    addPart(zip, QStringLiteral("xl/workbook.xml"), kWorkbook);
    addPart(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), kRelationships);
    addPart(zip, QStringLiteral("xl/sharedStrings.xml"),
            split < 0 ? QByteArray() : input.left(split));
    addPart(zip, QStringLiteral("xl/worksheets/sheet1.xml"), input.mid(split + 1));
    zip.close();
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        mandrol::xlsx::XlsxReader::read(input.startsWith("PK") ? input : packed(input));
    } catch (const mandrol::WorkbookError&) {
    }
    return 0;
}
