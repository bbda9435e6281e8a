#pragma once

class QMdiArea;

namespace mandrol
{

// The "&Vindue" arrangements of the main window's child windows that QMdiArea lacks.
class SubWindowArrangement
{
public:
    // One above the other, each as wide as the area.
    static void tileHorizontally(QMdiArea& area);
    // Side by side, each as high as the area.
    static void tileVertically(QMdiArea& area);
    // Each a little below and right of the one before, at its design size, the active in front.
    static void cascade(QMdiArea& area);
    static void minimizeAll(QMdiArea& area);
    // Lines the minimised windows up along the bottom edge.
    static void arrangeIcons(QMdiArea& area);

private:
    static void tile(QMdiArea& area, bool stacked);
};

} // namespace mandrol
