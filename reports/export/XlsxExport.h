#pragma once

#include "reports/export/ExportTable.h"

#include <QByteArray>

namespace mandrol {

// An Office Open XML workbook (.xlsx) written by libxlsxwriter, with the settings of the
// Excel 97 export: Arial 10, bold column names, columns 20 wide, page number and date in
// the footer, author "MandROL". Throws ReportError when the library fails.
class XlsxExport
{
public:
    static QByteArray write(const ExportTable& table);
};

} // namespace mandrol
