#pragma once

#include "reports/export/ExportTable.h"

#include <QByteArray>

namespace mandrol
{

// Plain text for reading and printing: the title, the column names over a rule, the rows in
// columns as wide as their longest value (numbers to the right), and the export date.
class PlainTextExport
{
public:
    static QByteArray write(const ExportTable& table);
};

} // namespace mandrol
