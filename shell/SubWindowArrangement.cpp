/*
 * Places the child windows by computing their geometry from the area's viewport. Tiling and
 * cascading work on the visible windows that are not minimised, and lining up icons works on the
 * visible minimised ones; both groups come from the same filter. Positions are set once per call,
 * so a later resize of the area does not repeat the arrangement.
 */
#include "shell/SubWindowArrangement.h"

#include "ui/ChildWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace mandrol
{

namespace
{

QList<QMdiSubWindow*> windows(QMdiArea& area, bool minimized)
{
    QList<QMdiSubWindow*> found;
    for (QMdiSubWindow* window : area.subWindowList())
        if (window->isVisible() && window->isMinimized() == minimized)
            found.append(window);
    return found;
}

} // namespace

void SubWindowArrangement::tileHorizontally(QMdiArea& area)
{
    tile(area, true);
}

void SubWindowArrangement::tileVertically(QMdiArea& area)
{
    tile(area, false);
}

void SubWindowArrangement::tile(QMdiArea& area, bool stacked)
{
    const QList<QMdiSubWindow*> open = windows(area, false);
    if (open.isEmpty())
        return;
    const QRect space = area.viewport()->rect();
    const int count = int(open.size());
    for (int i = 0; i < count; ++i) {
        // Leaves the maximised state first, so that the geometry set next applies to a normal
        // window.
        open[i]->showNormal();
        if (stacked) {
            // Each edge is computed from the whole height, so rounding leaves no gap at the
            // bottom: 100 pixels for three windows give tops 0, 33 and 66 and heights 33, 33 and
            // 34.
            const int top = space.height() * i / count;
            open[i]->setGeometry(0, top, space.width(), space.height() * (i + 1) / count - top);
        } else {
            const int left = space.width() * i / count;
            open[i]->setGeometry(left, 0, space.width() * (i + 1) / count - left, space.height());
        }
    }
}

void SubWindowArrangement::cascade(QMdiArea& area)
{
    QList<QMdiSubWindow*> open = windows(area, false);
    if (open.isEmpty())
        return;
    // The active window goes last, so that it ends up in front.
    if (QMdiSubWindow* active = area.activeSubWindow(); open.removeOne(active))
        open.append(active);
    const QRect space = area.viewport()->rect();
    QPoint corner;
    for (QMdiSubWindow* window : std::as_const(open)) {
        window->showNormal();
        const QSize size = ChildWindow::designSize(*window);
        // Start again at the top left rather than push a window out of sight.
        if (corner.x() + size.width() > space.width() ||
            corner.y() + size.height() > space.height())
            corner = QPoint();
        window->setGeometry(QRect(corner, size));
        window->raise();
        // The step is the height of the frame and title bar, so each title stays visible under the
        // next window: 330 outside and 300 inside give 30.
        const int step = window->height() - window->widget()->height();
        corner += QPoint(step, step);
    }
    // If the active window was minimised or there was none, the last one in the list becomes
    // active.
    area.setActiveSubWindow(open.last());
}

void SubWindowArrangement::minimizeAll(QMdiArea& area)
{
    for (QMdiSubWindow* window : area.subWindowList())
        window->showMinimized();
}

void SubWindowArrangement::arrangeIcons(QMdiArea& area)
{
    const int bottom = area.viewport()->height();
    int left = 0;
    // Each icon starts where the one before ends, in a single row that does not wrap at the right
    // edge.
    for (QMdiSubWindow* window : windows(area, true)) {
        window->move(left, bottom - window->height());
        left += window->width();
    }
}

} // namespace mandrol
