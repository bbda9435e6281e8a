#pragma once

#include "reports/export/ExportTable.h"

#include <QByteArray>

namespace mandrol
{

// Comma-separated (quoted where needed) or tab-separated text: the column names, then one
// line per row. UTF-8 with a byte order mark, so that spreadsheets read the Danish letters.
class DelimitedExport
{
public:
    static QByteArray write(const ExportTable& table, QChar separator);

private:
    static QString cell(const QString& text, QChar separator);
};

} // namespace mandrol
