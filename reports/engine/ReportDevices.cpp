/*
 * Sends the laid-out pages to a PDF file or a printer, both by way of paintPages(), which reports
 * failure as false and leaves the error text to its caller. The PDF goes through a QSaveFile, so a
 * file already at the path is replaced only when commit() succeeds. The printer is borrowed: its
 * layout, full-page setting and document name are changed for the job and put back afterwards.
 */
#include "reports/engine/ReportDevices.h"

#include "data/FileErrorText.h"
#include "data/HeapReuse.h"
#include "data/WholeFile.h"
#include "reports/engine/PagePainter.h"
#include "reports/engine/ReportError.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace mandrol
{

namespace
{

QPageLayout pageLayout(const LaidOutReport& report)
{
    const QPageSize size(QSizeF(report.pageWidth, report.pageHeight), QPageSize::Millimeter);
    const auto orientation =
        report.pageWidth > report.pageHeight ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

[[noreturn]] void fileFailed(const QSaveFile& file, const QString& path)
{
    throw ReportError(FileErrorText::notWritten(path, file.pos(), file.errorString()));
}

void commit(QSaveFile& file, const QString& path)
{
    // What was written is known only before commit() takes the file away.
    const qint64 written = file.pos();
    QString reason;
    if (!WholeFile::commit(file, &reason))
        throw ReportError(FileErrorText::notWritten(path, written, reason));
}

} // namespace

void ReportDevices::writePdf(const LaidOutReport& report, const QString& path, const QString& title,
                             const PageProgress& progress)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fileFailed(file, path);
    {
        // The block ends the writer's life before commit(), so nothing still holds the file when
        // it is put in place.
        QPdfWriter writer(&file);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("MandROL"));
        writer.setResolution(300);
        writer.setPageLayout(pageLayout(report));
        // The dpi must equal the resolution set above, since it scales millimetres to dots: 300 /
        // 25.4 is about 11.8 dots per mm, making a 210 mm page about 2480 dots wide.
        if (!paintPages(report, writer, 300, progress))
            fileFailed(file, path);
    }
    commit(file, path);
}

void ReportDevices::print(const LaidOutReport& report, QPrinter& printer, const QString& title)
{
    // Without a printer the attempt is not made: a failed start leaves the printer unusable.
    if (printer.printerName().isEmpty() && printer.outputFileName().isEmpty())
        throw ReportError(QStringLiteral("Der er ingen printer at udskrive på.\n\n"
                                         "Vælg en printer under Printeropsætning."));
    // The program's printer keeps its own settings for its other prints.
    const QPageLayout layout = printer.pageLayout();
    const bool fullPage = printer.fullPage();
    const QString docName = printer.docName();
    printer.setDocName(title);
    // Full page puts the origin at the paper's corner, where the layout's positions start, instead
    // of at the printable area's.
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(report));
    // A false result is held until the settings are restored; throwing here would leave the shared
    // printer with this report's layout.
    const bool printed = paintPages(report, printer, printer.resolution());
    printer.setPageLayout(layout);
    printer.setFullPage(fullPage);
    printer.setDocName(docName);
    if (!printed)
        throw ReportError(
            QStringLiteral("Printeren %1 kan ikke udskrive rapporten.").arg(printer.printerName()));
}

bool ReportDevices::paintPages(const LaidOutReport& report, QPagedPaintDevice& device, int dpi,
                               const PageProgress& progress)
{
    const HeapReuse::DuringJob job;
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    PagePainter pages(painter, int(report.pages.size()), dpi / 25.4);
    for (int page = 0; page < report.pages.size(); ++page) {
        // begin() has already opened the first page, so a new one is asked for only from the
        // second on; otherwise the output would start with a blank page.
        if (page > 0 && !device.newPage())
            return false;
        pages.paint(report.pages[page]);
        if (progress)
            progress(page + 1, int(report.pages.size()));
    }
    return painter.end();
}

} // namespace mandrol
