/*
 * A label whose preferred width is fixed at construction, whatever its text, while QLabel still
 * decides the height.
 */
#include "shell/StatusPanel.h"

namespace mandrol
{

StatusPanel::StatusPanel(int width, Qt::Alignment alignment, QWidget* parent)
    : QLabel(parent), m_width(width)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAlignment(alignment | Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize StatusPanel::sizeHint() const
{
    return {m_width, QLabel::sizeHint().height()};
}

QSize StatusPanel::minimumSizeHint() const
{
    // Width 0 lets a layout squeeze the panel below the width of its text.
    return {0, QLabel::minimumSizeHint().height()};
}

} // namespace mandrol
