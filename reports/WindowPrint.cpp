/*
 * Grabs a window as a pixmap and draws it once on a printer, at screen size or shrunk to the page.
 */
#include "reports/WindowPrint.h"

#include "ui/PrinterSettings.h"

#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QWidget>
#include <algorithm>

namespace mandrol
{

bool WindowPrint::print(QWidget& window)
{
    return print(window, PrinterSettings::printer());
}

bool WindowPrint::print(QWidget& window, QPrinter& printer)
{
    const QPixmap image = window.grab();
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    // Printer pixels per image pixel: 1200 dpi, 96 logical dpi and a pixel ratio of 2 give 6.25,
    // so a 380 wide window, 760 image pixels, prints 4750 wide.
    const double screenSize =
        double(printer.resolution()) / window.logicalDpiX() / image.devicePixelRatio();
    const double fitting = std::min(page.width() / image.width(), page.height() / image.height());
    const double scale = std::min(screenSize, fitting);
    painter.drawPixmap(QRectF(0, 0, image.width() * scale, image.height() * scale), image,
                       QRectF(image.rect()));
    return painter.end();
}

} // namespace mandrol
