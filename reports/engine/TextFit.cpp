#include "reports/engine/TextFit.h"

#include "reports/engine/PagePainter.h"

namespace mandrol
{

namespace
{

// Measured finely enough for any device; what fits here fits the printer, with a little room
// for the devices' own rounding.
constexpr double kReferenceDotsPerMm = 1200 / 25.4;
constexpr double kRoom = 0.97;

} // namespace

const QFontMetricsF& TextFit::metrics(const ReportElement& e)
{
    auto found = m_metrics.find(&e);
    if (found == m_metrics.end())
        found = m_metrics.insert(&e, QFontMetricsF(PagePainter::fontFor(e, kReferenceDotsPerMm)));
    return *found;
}

double TextFit::advance(const ReportElement& e, const QString& text)
{
    const std::pair<const ReportElement*, QString> key(&e, text);
    auto found = m_advances.constFind(key);
    if (found == m_advances.constEnd())
        found = m_advances.insert(key, metrics(e).horizontalAdvance(text));
    return *found;
}

FittedText TextFit::fit(const ReportElement& e, const QString& text)
{
    FittedText fitted;
    fitted.height = e.height;
    const QFontMetricsF& full = metrics(e);
    const double room = e.width * kReferenceDotsPerMm * kRoom;
    const double advance = this->advance(e, text);
    fitted.fits = advance <= room;
    if (fitted.fits)
        return fitted;
    fitted.fontScale = std::max(SmallestScale, room / advance);
    fitted.fits = advance * fitted.fontScale <= room;
    if (fitted.fits)
        return fitted;
    // More lines of the smallest font, when the words break into few enough.
    const double unscaled = room / SmallestScale;
    const QRectF wrapped =
        full.boundingRect(QRectF(0, 0, unscaled, 1e6), Qt::TextWordWrap | Qt::AlignLeft, text);
    const int lines = int(std::lround(wrapped.height() / full.lineSpacing()));
    if (wrapped.width() > unscaled || lines > MostLines)
        return fitted; // the painter cuts it short
    fitted.lines = std::max(2, lines);
    const double lineHeight = full.lineSpacing() * SmallestScale / kReferenceDotsPerMm;
    fitted.height = std::max(e.height, fitted.lines * lineHeight + 0.4);
    return fitted;
}

} // namespace mandrol
