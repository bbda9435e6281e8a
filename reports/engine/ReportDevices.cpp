#include "reports/engine/ReportDevices.h"

#include "reports/engine/PagePainter.h"
#include "reports/engine/ReportError.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace mandrol {

namespace {

QPageLayout pageLayout(const LaidOutReport& report)
{
    const QPageSize size(QSizeF(report.pageWidth, report.pageHeight), QPageSize::Millimeter);
    const auto orientation = report.pageWidth > report.pageHeight ? QPageLayout::Landscape
                                                                   : QPageLayout::Portrait;
    return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

[[noreturn]] void fileFailed(const QString& path, const QString& reason)
{
    throw ReportError(QStringLiteral("Filen %1 kan ikke skrives.\n\n%2").arg(path, reason));
}

void commit(QSaveFile& file, const QString& path)
{
    if (!file.commit())
        fileFailed(path, file.errorString());
}

} // namespace

void ReportDevices::writePdf(const LaidOutReport& report, const QString& path,
                            const QString& title)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fileFailed(path, file.errorString());
    {
        QPdfWriter writer(&file);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Mandrol"));
        writer.setResolution(300);
        writer.setPageLayout(pageLayout(report));
        if (!paintPages(report, writer, 300))
            fileFailed(path, file.errorString());
    }
    commit(file, path);
}

void ReportDevices::writeText(const LaidOutReport& report, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fileFailed(path, file.errorString());
    for (const QString& line : report.textLines)
        file.write(line.toUtf8() + "\r\n");
    commit(file, path);
}

void ReportDevices::print(const LaidOutReport& report, QPrinter& printer, const QString& title)
{
    printer.setDocName(title);
    printer.setFullPage(true);
    printer.setPageLayout(pageLayout(report));
    if (paintPages(report, printer, printer.resolution()))
        return;
    if (printer.printerName().isEmpty())
        throw ReportError(QStringLiteral("Der er ingen printer at udskrive på.\n\n"
                                         "Vælg en printer under Printeropsætning."));
    throw ReportError(
        QStringLiteral("Printeren %1 kan ikke udskrive rapporten.").arg(printer.printerName()));
}

bool ReportDevices::paintPages(const LaidOutReport& report, QPagedPaintDevice& device, int dpi)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double dotsPerMm = dpi / 25.4;
    for (int page = 0; page < report.pages.size(); ++page) {
        if (page > 0 && !device.newPage())
            return false;
        PagePainter::paint(painter, report.pages[page], page + 1, int(report.pages.size()),
                           dotsPerMm);
    }
    return painter.end();
}

} // namespace mandrol
