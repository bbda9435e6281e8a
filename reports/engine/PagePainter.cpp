#include "reports/engine/PagePainter.h"

#include <QPainter>

namespace mandrol
{

PagePainter::PagePainter(QPainter& painter, int pageCount, double dotsPerMm)
    : m_painter(painter), m_pageCount(pageCount), m_dotsPerMm(dotsPerMm), m_shaped(painter.device())
{
}

void PagePainter::paint(const LaidOutPage& page)
{
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setRenderHint(QPainter::TextAntialiasing);
    m_currentFont = -1;
    for (const PageItem& item : page.items) {
        const ReportElement& e = *item.element;
        const QRectF box(item.x * m_dotsPerMm, item.y * m_dotsPerMm, item.width * m_dotsPerMm,
                         item.height * m_dotsPerMm);
        if (item.kind == ReportElement::Kind::Text || item.kind == ReportElement::Kind::Field) {
            paintText(item, box);
            continue;
        }
        m_painter.setPen(QPen(e.color, std::max(1.0, e.lineWidth * m_dotsPerMm)));
        m_painter.setBrush(Qt::NoBrush);
        switch (item.kind) {
        case ReportElement::Kind::Check:
            paintCheck(item, box);
            break;
        case ReportElement::Kind::Line:
            m_painter.drawLine(box.topLeft(), box.bottomRight());
            break;
        case ReportElement::Kind::Frame:
            m_painter.drawRect(box);
            break;
        case ReportElement::Kind::Picture:
            paintPicture(item, box);
            break;
        case ReportElement::Kind::Text:
        case ReportElement::Kind::Field:
            break;
        }
    }
    m_painter.restore();
}

void PagePainter::paintText(const PageItem& item, const QRectF& box)
{
    if (item.text.isEmpty())
        return;
    const ReportElement& e = *item.element;
    const int fontKey = useFont(item);
    // Only a changed pen reaches the device: every change is written into a PDF page.
    if (m_painter.pen() != QPen(e.color))
        m_painter.setPen(e.color);
    if (item.lines > 1) {
        m_painter.drawText(box, int(e.alignment | Qt::AlignVCenter) | Qt::TextWordWrap, item.text);
        return;
    }
    QString text = item.text;
    text.replace(QLatin1String("{pages}"), QString::number(m_pageCount));
    // A text the layout measured to fit, with room for the device's own rounding, is drawn as
    // it is; any other is cut short where the device finds it too wide.
    if (!item.fits) {
        const QFontMetricsF metrics(m_fonts[fontKey], m_painter.device());
        if (metrics.horizontalAdvance(text) > box.width() * 1.04)
            text = metrics.elidedText(text, Qt::ElideRight, box.width() + 1);
    }
    paintLine(text, box, e.alignment, fontKey);
}

void PagePainter::paintLine(const QString& text, const QRectF& box, Qt::Alignment alignment,
                            int fontKey)
{
    // Placed as the toolkit places one line of text centred upright in a box.
    const ShapedText& shaped = m_shaped.shaped(m_fonts[fontKey], fontKey, text);
    double x = box.x();
    if (alignment & Qt::AlignRight)
        x += box.width() - shaped.advance;
    else if (alignment & Qt::AlignHCenter)
        x += (box.width() - shaped.advance) / 2;
    const QPointF origin(x, box.y() + (box.height() - shaped.height) / 2);
    const bool clipped = !box.contains(QRectF(origin, QSizeF(shaped.advance, shaped.height)));
    if (clipped) {
        m_painter.save();
        m_painter.setClipRect(box, Qt::IntersectClip);
    }
    for (const QGlyphRun& run : shaped.runs)
        m_painter.drawGlyphRun(origin, run);
    if (clipped)
        m_painter.restore();
}

int PagePainter::useFont(const PageItem& item)
{
    const std::pair<const ReportElement*, double> key(item.element, item.fontScale);
    auto found = m_fontKeys.constFind(key);
    if (found == m_fontKeys.constEnd()) {
        m_fonts.append(fontFor(*item.element, m_dotsPerMm, item.fontScale));
        found = m_fontKeys.insert(key, int(m_fonts.size()) - 1);
    }
    if (*found != m_currentFont) {
        m_currentFont = *found;
        m_painter.setFont(m_fonts[m_currentFont]);
    }
    return *found;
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

void PagePainter::paintPicture(const PageItem& item, const QRectF& box)
{
    // Decoded as painted, so that a long report does not hold every photo decoded; a picture
    // on every page shares its bytes and is decoded once.
    if (item.picture.constData() != m_lastPictureBytes.constData()) {
        m_lastPictureBytes = item.picture;
        m_lastPicture = QImage::fromData(item.picture);
    }
    if (m_lastPicture.isNull())
        return;
    const QSizeF size = QSizeF(m_lastPicture.size()).scaled(box.size(), Qt::KeepAspectRatio);
    m_painter.drawImage(QRectF(box.topLeft(), size), m_lastPicture);
}

void PagePainter::paintCheck(const PageItem& item, const QRectF& box)
{
    const double side = std::min(box.width(), box.height());
    const QRectF square(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    m_painter.drawRect(square);
    if (!item.checked)
        return;
    QPen tick(item.element->color, std::max(1.0, 0.35 * m_dotsPerMm));
    m_painter.setPen(tick);
    const QPointF points[3] = {square.topLeft() + QPointF(side * 0.2, side * 0.5),
                               square.topLeft() + QPointF(side * 0.42, side * 0.75),
                               square.topLeft() + QPointF(side * 0.8, side * 0.22)};
    m_painter.drawPolyline(points, 3);
}

} // namespace mandrol
