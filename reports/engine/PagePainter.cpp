#include "reports/engine/PagePainter.h"

#include <QPainter>

namespace mandrol {

void PagePainter::paint(QPainter& painter, const LaidOutPage& page, int pageNumber,
                        int pageCount, double dotsPerMm)
{
    Q_UNUSED(pageNumber);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const PageItem& item : page.items) {
        const ReportElement& e = *item.element;
        const QRectF box(item.x * dotsPerMm, item.y * dotsPerMm, item.width * dotsPerMm,
                         item.height * dotsPerMm);
        QPen pen(e.color, std::max(1.0, e.lineWidth * dotsPerMm));
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        switch (item.kind) {
        case ReportElement::Kind::Text:
        case ReportElement::Kind::Field:
            paintText(painter, item, box, pageCount, dotsPerMm);
            break;
        case ReportElement::Kind::Check:
            paintCheck(painter, item, box, dotsPerMm);
            break;
        case ReportElement::Kind::Line:
            painter.drawLine(box.topLeft(), box.bottomRight());
            break;
        case ReportElement::Kind::Frame:
            painter.drawRect(box);
            break;
        case ReportElement::Kind::Picture:
            if (!item.picture.isNull()) {
                const QSizeF size = QSizeF(item.picture.size()).scaled(box.size(),
                                                                        Qt::KeepAspectRatio);
                painter.drawImage(QRectF(box.topLeft(), size), item.picture);
            }
            break;
        }
    }
    painter.restore();
}

void PagePainter::paintText(QPainter& painter, const PageItem& item, const QRectF& box,
                            int pageCount, double dotsPerMm)
{
    const ReportElement& e = *item.element;
    const QFont font = fontFor(e, dotsPerMm, item.fontScale);
    if (painter.font() != font)
        painter.setFont(font);
    painter.setPen(e.color);
    if (item.lines > 1) {
        painter.drawText(box, int(e.alignment | Qt::AlignVCenter) | Qt::TextWordWrap, item.text);
        return;
    }
    QString text = item.text;
    text.replace(QLatin1String("{pages}"), QString::number(pageCount));
    // A text the layout measured to fit, with room for the device's own rounding, is drawn as
    // it is; any other is cut short where the device finds it too wide.
    if (!item.fits) {
        const QFontMetricsF metrics(font, painter.device());
        if (metrics.horizontalAdvance(text) > box.width() * 1.04)
            text = metrics.elidedText(text, Qt::ElideRight, box.width() + 1);
    }
    painter.drawText(box, int(e.alignment | Qt::AlignVCenter) | Qt::TextSingleLine, text);
}

QFont PagePainter::fontFor(const ReportElement& e, double dotsPerMm, double scale)
{
    // Point sizes are turned into device pixels here, so that every device prints alike.
    QFont font(e.fontFamily);
    font.setPixelSize(std::max(1, int(e.fontSize * scale * 25.4 / 72.0 * dotsPerMm + 0.5)));
    font.setBold(e.bold);
    font.setItalic(e.italic);
    return font;
}

void PagePainter::paintCheck(QPainter& painter, const PageItem& item, const QRectF& box,
                             double dotsPerMm)
{
    const double side = std::min(box.width(), box.height());
    const QRectF square(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    painter.drawRect(square);
    if (!item.checked)
        return;
    QPen tick(item.element->color, std::max(1.0, 0.35 * dotsPerMm));
    painter.setPen(tick);
    const QPointF points[3] = {square.topLeft() + QPointF(side * 0.2, side * 0.5),
                               square.topLeft() + QPointF(side * 0.42, side * 0.75),
                               square.topLeft() + QPointF(side * 0.8, side * 0.22)};
    painter.drawPolyline(points, 3);
}

} // namespace mandrol
