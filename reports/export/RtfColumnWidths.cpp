#include "reports/export/RtfColumnWidths.h"

#include "reports/export/ExportValue.h"

#include <QFont>
#include <QFontMetricsF>

#include <numeric>

namespace mandrol
{

namespace
{

constexpr int kLargestHalfPoints = 16;
constexpr int kSmallestHalfPoints = 12;
// \trgaph on both sides of the text, and the cell's borders.
constexpr int kCellPadding = 2 * 60 + 40;
constexpr qsizetype kLongestWord = 16;

// Measured in a font whose pixel is one twip at the largest size, whatever the screen.
QFont measuringFont(bool bold)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kLargestHalfPoints * 10);
    font.setBold(bold);
    return font;
}

int total(const QList<int>& widths)
{
    return std::accumulate(widths.begin(), widths.end(), 0);
}

} // namespace

RtfColumnWidths::RtfColumnWidths(const ExportTable& table, int pageTwips)
{
    measure(table);
    fit(pageTwips);
}

void RtfColumnWidths::measure(const ExportTable& table)
{
    const QStringList& columns = table.rows.columns();
    const QFontMetricsF heading(measuringFont(true));
    const QFontMetricsF cell(measuringFont(false));
    auto extend = [](Extent& extent, const QFontMetricsF& metrics, const QString& text) {
        const double whole = metrics.horizontalAdvance(text);
        extent.text = std::max(extent.text, whole);
        // A short value (a telephone number "59 53 98 73", "Ringstedvej 201") is one word.
        if (text.size() <= kLongestWord || !text.contains(QLatin1Char(' '))) {
            extent.word = std::max(extent.word, whole);
            return;
        }
        for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            extent.word = std::max(extent.word, metrics.horizontalAdvance(word));
    };
    m_extents = QList<Extent>(columns.size());
    // A heading is a column's name: it may wrap where the values are narrower.
    for (int c = 0; c < columns.size(); ++c)
        m_extents[c].text = heading.horizontalAdvance(columns[c]);
    for (int r = 0; r < table.rows.rowCount(); ++r)
        for (int c = 0; c < columns.size(); ++c)
            extend(m_extents[c], cell, ExportValue::text(table.rows.value(r, c)));
}

void RtfColumnWidths::fit(int pageTwips)
{
    m_halfPoints = kLargestHalfPoints;
    QList<int> words = widths(&Extent::word);
    while (total(words) > pageTwips && m_halfPoints > kSmallestHalfPoints) {
        m_halfPoints -= 2;
        words = widths(&Extent::word);
    }
    const QList<int> texts = widths(&Extent::text);
    const int room = pageTwips - total(words);
    const int wanted = total(texts) - total(words);
    m_twips = words;
    if (room <= 0 || wanted <= 0)
        return;
    // What the page has beyond the longest words goes to the columns whose texts want it.
    for (int c = 0; c < m_twips.size(); ++c)
        m_twips[c] += int(qint64(texts[c] - words[c]) * std::min(room, wanted) / wanted);
}

QList<int> RtfColumnWidths::widths(double Extent::*part) const
{
    QList<int> result;
    result.reserve(m_extents.size());
    for (const Extent& extent : m_extents)
        result.append(int(std::ceil(extent.*part * m_halfPoints / kLargestHalfPoints)) +
                      kCellPadding);
    return result;
}

} // namespace mandrol
