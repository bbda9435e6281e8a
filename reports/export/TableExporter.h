#pragma once

#include "reports/engine/Pipeline.h"
#include "reports/export/ExportFormat.h"

class QWidget;

namespace mandrol
{

// Writes a dataset's rows as a table file in one of the export formats, showing the progress
// window meanwhile. A file that cannot be written throws ReportError with the file's own error.
class TableExporter
{
public:
    // Writes `data` as the whole file at `path`; ReportError with the system's words when
    // any of it could not be written.
    static void writeFile(const QString& path, const QByteArray& data);
    static void write(const Pipeline& rows, ExportFormat format, const QString& path,
                      const QString& title, QWidget* parent = nullptr);
    static QByteArray content(
        const Pipeline& rows, ExportFormat format, const QString& title,
        const std::function<void(int)>& progress = [](int) {});
};

} // namespace mandrol
