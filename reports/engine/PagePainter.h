#pragma once

#include "reports/engine/LaidOutReport.h"

#include <QFont>

class QPainter;

namespace mandrol {

// The second pass: paints one laid-out page, now that the page count is known. The painter's
// device decides the resolution; positions are millimetres scaled by dotsPerMm.
class PagePainter
{
public:
    static void paint(QPainter& painter, const LaidOutPage& page, int pageNumber, int pageCount,
                      double dotsPerMm);
    // The element's font in device pixels, made `scale` times its size.
    static QFont fontFor(const ReportElement& e, double dotsPerMm, double scale = 1);

private:
    static void paintText(QPainter& painter, const PageItem& item, const QRectF& box,
                          int pageCount, double dotsPerMm);
    static void paintCheck(QPainter& painter, const PageItem& item, const QRectF& box,
                           double dotsPerMm);
};

} // namespace mandrol
