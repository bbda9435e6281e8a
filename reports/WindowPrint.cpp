#include "reports/WindowPrint.h"

#include "shell/PrinterSettings.h"

#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QWidget>
#include <algorithm>

namespace mandrol
{

void WindowPrint::print(QWidget& window)
{
    print(window, PrinterSettings::printer());
}

void WindowPrint::print(QWidget& window, QPrinter& printer)
{
    const QPixmap image = window.grab();
    QPainter painter(&printer);
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const double screenSize =
        double(printer.resolution()) / window.logicalDpiX() / image.devicePixelRatio();
    const double fitting = std::min(page.width() / image.width(), page.height() / image.height());
    const double scale = std::min(screenSize, fitting);
    painter.drawPixmap(QRectF(0, 0, image.width() * scale, image.height() * scale), image,
                       QRectF(image.rect()));
}

} // namespace mandrol
