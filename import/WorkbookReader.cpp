/*
 * Turns a workbook file into a table of cells: the file is loaded whole, its first bytes choose
 * the .xls or .xlsx reader, and every failure leaves as a WorkbookError with a text for the user.
 */
#include "import/WorkbookReader.h"

#include "data/HeapReuse.h"
#include "import/WorkbookError.h"
#include "import/xls/CompoundFileReader.h"
#include "import/xls/XlsReader.h"
#include "import/xlsx/XlsxPackage.h"
#include "import/xlsx/XlsxReader.h"

#include <QDir>
#include <QFile>

namespace mandrol
{

namespace
{

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw WorkbookError(QStringLiteral("Filen kan ikke åbnes: %1").arg(file.errorString()));
    // Checked before readAll(), so an oversized file is never loaded into memory.
    if (file.size() > WorkbookReader::kMaxFileSize)
        throw WorkbookError(QStringLiteral("Filen er for stor til at være en liste fra DeMars."));
    const QByteArray bytes = file.readAll();
    // readAll() returns what it got even when reading fails midway; only error() tells a partial
    // result from a whole one.
    if (file.error() != QFileDevice::NoError)
        throw WorkbookError(QStringLiteral("Filen kan ikke læses: %1").arg(file.errorString()));
    return bytes;
}

} // namespace

CellTable WorkbookReader::read(const QString& path)
{
    try {
        return readBytes(readFile(path));
    } catch (const WorkbookError& error) {
        // Wraps reasons from opening, reading and parsing alike, putting the file's name on a line
        // above the original reason.
        throw WorkbookError(QStringLiteral("Excel-filen \"%1\" kan ikke læses.\r%2")
                                .arg(QDir::toNativeSeparators(path), error.reason()));
    }
}

CellTable WorkbookReader::readBytes(const QByteArray& bytes)
{
    const HeapReuse::DuringJob job;
    if (xls::CompoundFileReader::hasSignature(bytes))
        return xls::XlsReader::read(bytes);
    if (xlsx::XlsxPackage::hasSignature(bytes))
        return xlsx::XlsxReader::read(bytes);
    throw WorkbookError(QStringLiteral("Filen er ikke et Excel-regneark (.xls eller .xlsx)."));
}

} // namespace mandrol
