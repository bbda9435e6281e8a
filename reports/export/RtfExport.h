#pragma once

#include "reports/export/ExportTable.h"

#include <QByteArray>

namespace mandrol {

// Rich Text (also the content of the Word export): the title, a table with grid lines,
// bold headings on navy, rows on silver with every second row white, MS Sans Serif 8 point,
// and the export date.
class RtfExport
{
public:
    static QByteArray write(const ExportTable& table);

private:
    static QString escaped(const QString& text);
    static QByteArray rowStart(int columnCount, int shading, int cellWidth);
    static void addCells(QByteArray& out, const QStringList& cells, const QList<bool>& right,
                         bool bold);
};

} // namespace mandrol
