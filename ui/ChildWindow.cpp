/*
 * Closes, places and sizes a child window through its outer frame, or through the contents
 * themselves when no QMdiSubWindow surrounds them. openCentred stores the design size as a dynamic
 * property on the frame, reads it back raised to the minimum size hint, and fits the centred
 * result into the work area. releaseCloseKey moves Ctrl+F4 from shortcuts into captions.
 */
#include "ui/ChildWindow.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>

#include <algorithm>

namespace mandrol::ChildWindow
{

namespace
{

const char* const DesignSizeProperty = "mandrolDesignSize";

QRect workArea(const QWidget& window)
{
    if (auto* frame = qobject_cast<const QMdiSubWindow*>(&window); frame && frame->mdiArea())
        return frame->mdiArea()->viewport()->rect();
    if (const QWidget* parent = window.parentWidget(); parent && !window.isWindow())
        return parent->rect();
    return window.screen() ? window.screen()->availableGeometry() : QRect();
}

void moveKeyIntoCaption(QAction& action)
{
    QList<QKeySequence> keys = action.shortcuts();
    if (keys.removeAll(closeKey()) == 0)
        return;
    // Other shortcuts of the same action stay in force.
    action.setShortcuts(keys);
    // Qt menus show the text after a tab in the shortcut column; a caption that has its own is
    // left alone.
    if (!action.text().contains(QLatin1Char('\t')))
        action.setText(action.text() + QLatin1Char('\t') +
                       closeKey().toString(QKeySequence::NativeText));
}

} // namespace

QKeySequence closeKey()
{
    return QKeySequence(Qt::CTRL | Qt::Key_F4);
}

QWidget* frameOf(QWidget* contents)
{
    auto* frame = qobject_cast<QMdiSubWindow*>(contents->parentWidget());
    return frame ? static_cast<QWidget*>(frame) : contents;
}

void close(QWidget* contents)
{
    frameOf(contents)->close();
}

QRect keptInside(QRect geometry, const QRect& area)
{
    if (area.isEmpty())
        return geometry;
    // Shrinking comes first: std::clamp needs its upper bound to be no less than the lower one,
    // which fails for a window larger than the area.
    geometry.setSize(geometry.size().boundedTo(area.size()));
    // QRect::right() is left + width - 1, hence the + 1: in an area from 0 with width 800, a
    // window 300 wide gets a left edge of at most 799 + 1 - 300 = 500.
    geometry.moveLeft(
        std::clamp(geometry.left(), area.left(), area.right() + 1 - geometry.width()));
    geometry.moveTop(std::clamp(geometry.top(), area.top(), area.bottom() + 1 - geometry.height()));
    return geometry;
}

void openCentred(QWidget& frame, QSize designSize)
{
    const QRect area = workArea(frame);
    setDesignSize(frame, designSize);
    QRect geometry(QPoint(), ChildWindow::designSize(frame));
    geometry.moveCenter(area.center());
    frame.setGeometry(keptInside(geometry, area));
}

void setDesignSize(QWidget& frame, QSize size)
{
    frame.setProperty(DesignSizeProperty, size);
}

QSize designSize(const QWidget& frame)
{
    // Each dimension takes the larger value: 400x200 stored with a hint of 300x250 gives 400x250.
    // With nothing stored, toSize() is invalid (-1x-1) and the hint decides.
    return frame.property(DesignSizeProperty).toSize().expandedTo(frame.minimumSizeHint());
}

void releaseCloseKey(QMdiSubWindow& frame)
{
    for (QAction* action : frame.systemMenu()->actions())
        moveKeyIntoCaption(*action);
    if (QWidget* contents = frame.widget())
        for (QAction* action : contents->findChildren<QAction*>())
            moveKeyIntoCaption(*action);
}

} // namespace mandrol::ChildWindow
