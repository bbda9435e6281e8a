/*
 * Shows chosen column titles in blue by adjusting the style option for each section; a new choice
 * is repainted at once.
 */
#include "recordcard/BlueTitleHeader.h"

#include <QStyleOptionHeader>

namespace mandrol
{

BlueTitleHeader::BlueTitleHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
}

void BlueTitleHeader::setBlueSections(const QSet<int>& sections)
{
    m_blue = sections;
    viewport()->update();
}

void BlueTitleHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const
{
    // The base class fills in the option first, so that its palette does not replace the blue.
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    if (isBlue(logicalIndex))
        option->palette.setColor(QPalette::ButtonText, Qt::blue);
}

} // namespace mandrol
