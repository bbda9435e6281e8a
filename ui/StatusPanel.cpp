/*
 * Widths are computed afresh from the current font and text whenever a layout asks. sizeHint takes
 * the largest of three needs, and minimumSizeHint decides whether a layout may go below it.
 */
#include "ui/StatusPanel.h"

#include "ui/SizeRule.h"

#include <algorithm>

namespace mandrol
{

StatusPanel::StatusPanel(int designWidth, Qt::Alignment alignment, QWidget* parent,
                         const QString& widestText, Squeeze squeeze)
    : QLabel(parent), m_designWidth(designWidth), m_widestText(widestText), m_squeeze(squeeze)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAlignment(alignment | Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

int StatusPanel::widthFor(const QString& text) const
{
    // Frame and margin count on both sides, with one average letter of slack.
    return fontMetrics().horizontalAdvance(text) + 2 * (frameWidth() + margin()) +
           fontMetrics().averageCharWidth();
}

QSize StatusPanel::sizeHint() const
{
    const int width =
        std::max({SizeRule::scaled(m_designWidth), widthFor(m_widestText), widthFor(text())});
    return {width, QLabel::sizeHint().height()};
}

QSize StatusPanel::minimumSizeHint() const
{
    // A minimum of 0 lets the layout shrink the panel away entirely; otherwise the preferred width
    // is also the least.
    return {m_squeeze == Squeeze::GivesWay ? 0 : sizeHint().width(),
            QLabel::minimumSizeHint().height()};
}

} // namespace mandrol
