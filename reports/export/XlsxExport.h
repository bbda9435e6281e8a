#pragma once

#include "reports/export/ExportTable.h"

#include <QByteArray>

class QuaZip;

namespace mandrol
{

// An Office Open XML workbook (.xlsx) with the settings of the Excel 97 export: Arial 10,
// bold column names, columns 20 wide, page number and date in the footer, author and
// application "MandROL". Throws ReportError when the package cannot be written.
class XlsxExport
{
public:
    static QByteArray write(const ExportTable& table);

private:
    static void writeSheet(QuaZip& zip, const ExportTable& table);
    static QString columnName(int column);
};

} // namespace mandrol
