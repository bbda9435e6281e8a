#pragma once

#include "reports/engine/ReportTemplate.h"

#include <QFontMetricsF>
#include <QHash>

namespace mandrol
{

// How a text is printed in its element's box so that nothing a reader needs is cut: in the
// element's font, else in a font down to 80 % of it, else on two (at most three) lines in that
// font. Only a text that does not fit even so is cut short with "..." when painted.
struct FittedText {
    double fontScale = 1;
    int lines = 1;     // more than one when wrapped
    bool fits = false; // on one line in its box, with room for the devices' rounding
    double height = 0; // millimetres the text needs; at least the element's height
};

class TextFit
{
public:
    static constexpr double SmallestScale = 0.8;
    static constexpr int MostLines = 3;

    FittedText fit(const ReportElement& e, const QString& text);

private:
    const QFontMetricsF& metrics(const ReportElement& e);
    double advance(const ReportElement& e, const QString& text);

    QHash<const ReportElement*, QFontMetricsF> m_metrics; // at the reference resolution
    // Measured widths: a report prints the same labels and many of the same values on every
    // page, and measuring a text is the dearest part of laying it out.
    QHash<std::pair<const ReportElement*, QString>, double> m_advances;
};

} // namespace mandrol
