#pragma once

#include "reports/export/ExportTable.h"

#include <QByteArray>

namespace mandrol
{

// An Excel 97 workbook (BIFF8 in a compound file) with one sheet: Arial 10, bold column
// names in the first row, columns 20 characters wide, a page footer with the page number in
// the centre and the date on the right, and "MandROL" as author and application.
class XlsExport
{
public:
    static QByteArray write(const ExportTable& table);

private:
    static QByteArray globals(const QString& sheetName, quint32 sheetOffset);
    static QByteArray sheet(const ExportTable& table);
    static QByteArray summaryInformation();
};

} // namespace mandrol
