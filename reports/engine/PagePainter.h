#pragma once

#include "reports/engine/LaidOutReport.h"
#include "reports/engine/ShapedTexts.h"

#include <QFont>
#include <QHash>
#include <QImage>

class QPainter;

namespace mandrol
{

// The second pass: paints laid-out pages, now that the page count is known. The painter's
// device decides the resolution; positions are millimetres scaled by dotsPerMm. One painter
// paints the pages of one device, shaping each text only once.
class PagePainter
{
public:
    PagePainter(QPainter& painter, int pageCount, double dotsPerMm);

    void paint(const LaidOutPage& page);
    // The element's font in device pixels, made `scale` times its size.
    static QFont fontFor(const ReportElement& e, double dotsPerMm, double scale = 1);

private:
    void paintText(const PageItem& item, const QRectF& box);
    void paintLine(const QString& text, const QRectF& box, Qt::Alignment alignment, int fontKey);
    void paintCheck(const PageItem& item, const QRectF& box);
    void paintPicture(const PageItem& item, const QRectF& box);
    // The item's font, set on the painter; the number names it among this painter's fonts.
    int useFont(const PageItem& item);

    QPainter& m_painter;
    int m_pageCount;
    double m_dotsPerMm;
    ShapedTexts m_shaped;
    QHash<std::pair<const ReportElement*, double>, int> m_fontKeys;
    QList<QFont> m_fonts;
    int m_currentFont = -1;
    QByteArray m_lastPictureBytes;
    QImage m_lastPicture;
};

} // namespace mandrol
