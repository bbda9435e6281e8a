#pragma once

#include "reports/export/ExportTable.h"

#include <QByteArray>

namespace mandrol
{

// A web page: white page, Arial, the title, a grid table with bold white headings on brown
// (153, 102, 51), rows on light cyan (207, 255, 255) with every second row white, the date.
class HtmlExport
{
public:
    static QByteArray write(const ExportTable& table);
};

} // namespace mandrol
