#pragma once

#include "reports/export/ExportTable.h"

#include <QList>

namespace mandrol
{

// The columns of the Rich Text table, measured from their contents: each as wide as its
// longest text (heading included) where the page allows, never narrower than the longest word
// of its values, so that numbers, streets and e-mail addresses do not break inside a word. A table
// whose words do not fit the page at 8 point is written smaller, down to 6 point; beyond that it
// runs past the margin.
class RtfColumnWidths
{
public:
    RtfColumnWidths(const ExportTable& table, int pageTwips);

    int halfPoints() const { return m_halfPoints; } // the font size, as RTF gives it
    const QList<int>& twips() const { return m_twips; }

private:
    struct Extent {
        double text = 0; // the whole text
        double word = 0; // its longest word
    };

    void measure(const ExportTable& table);
    void fit(int pageTwips);
    QList<int> widths(double Extent::*part) const;

    QList<Extent> m_extents; // at the largest size
    int m_halfPoints = 0;
    QList<int> m_twips;
};

} // namespace mandrol
