/*
 * Takes a table export from its rows to the finished file. write() shows the progress window, has
 * content() build the complete file in memory with the writer of the format, and only then lets
 * writeFile() open the target. An exception while building therefore leaves the disk untouched.
 */
#include "reports/export/TableExporter.h"

#include "data/FileErrorText.h"
#include "data/HeapReuse.h"
#include "data/WholeFile.h"
#include "reports/engine/ReportError.h"
#include "reports/export/DelimitedExport.h"
#include "reports/export/HtmlExport.h"
#include "reports/export/PlainTextExport.h"
#include "reports/export/RtfExport.h"
#include "reports/export/XlsExport.h"
#include "reports/export/XlsxExport.h"
#include "ui/ExportProgress.h"

#include <QSaveFile>

namespace mandrol
{

QByteArray TableExporter::content(const Pipeline& rows, ExportFormat format, const QString& title,
                                  const std::function<void(int)>& progress)
{
    // Refers to the caller's rows without copying them, so it must not outlive this call.
    const ExportTable table{rows, title, QDateTime::currentDateTime(), progress};
    switch (format) {
    case ExportFormat::Csv:
        return DelimitedExport::write(table, QLatin1Char(','));
    case ExportFormat::Tab:
        return DelimitedExport::write(table, QLatin1Char('\t'));
    case ExportFormat::Text:
        return PlainTextExport::write(table);
    case ExportFormat::Xls:
        return XlsExport::write(table);
    case ExportFormat::Doc:
    case ExportFormat::Rtf:
        return RtfExport::write(table);
    case ExportFormat::Html:
        return HtmlExport::write(table);
    case ExportFormat::Xlsx:
        return XlsxExport::write(table);
    }
    return QByteArray();
}

void TableExporter::write(const Pipeline& rows, ExportFormat format, const QString& path,
                          const QString& title, QWidget* parent)
{
    // Declared first so that it ends last, after the progress window.
    const HeapReuse::DuringJob job;
    ExportProgress progress(rows.rowCount(), parent);
    writeFile(path, content(rows, format, title, [&](int row) { progress.step(row); }));
}

void TableExporter::writeFile(const QString& path, const QByteArray& data)
{
    // QSaveFile collects the data in a temporary file; leaving before the commit keeps an existing
    // file as it was.
    QSaveFile file(path);
    QString reason;
    // Tested from left to right, so the commit is tried only once all bytes are accepted. If
    // opening or writing fails, reason is still empty and the file's own error text is used.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() ||
        !WholeFile::commit(file, &reason))
        throw ReportError(FileErrorText::notWritten(
            path, data.size(), reason.isEmpty() ? file.errorString() : reason));
}

} // namespace mandrol
