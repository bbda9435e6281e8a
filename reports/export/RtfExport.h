#pragma once

#include "reports/export/ExportTable.h"

#include <QByteArray>

namespace mandrol
{

class RtfColumnWidths;

// Rich Text (also the content of the Word export): the title, a table with grid lines,
// bold headings on navy, rows on silver with every second row white, MS Sans Serif 8 point,
// columns as wide as their contents, and the export date. The rows are written as a run of
// tables of a hundred rows each: a word processor lays one table of thousands of rows out
// again and again while it opens the file, and takes minutes for it.
class RtfExport
{
public:
    static QByteArray write(const ExportTable& table);

    static constexpr int RowsPerTable = 100;

private:
    static QString escaped(const QString& text);
    static QByteArray rowStart(const RtfColumnWidths& widths, int shading);
    static void addCells(QByteArray& out, const QStringList& cells, const QList<bool>& right,
                         int halfPoints, bool bold);
};

} // namespace mandrol
