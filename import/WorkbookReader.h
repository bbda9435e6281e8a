#pragma once

#include "import/CellTable.h"

#include <QString>

namespace mandrol
{

// Reads the first worksheet of a workbook file: Excel 95, Excel 97-2003 (.xls) or .xlsx, told
// apart by their first bytes, not by the file's name.
class WorkbookReader
{
public:
    // Files larger than this are no member lists; they are refused before being read.
    static constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

    // Throws WorkbookError whose reason names the file.
    static CellTable read(const QString& path);
    // The same for the file's contents; the reason does not name a file.
    static CellTable readBytes(const QByteArray& bytes);
};

} // namespace mandrol
