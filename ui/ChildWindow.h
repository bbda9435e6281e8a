#pragma once

#include <QKeySequence>
#include <QRect>

class QMdiSubWindow;
class QWidget;

namespace mandrol
{

// A window shown inside the main window's work area lives in a frame of its own; closing,
// placing and sizing concern that frame, not only the contents.
namespace ChildWindow
{

// Ctrl+F4 closes the active child window; the main window owns it.
QKeySequence closeKey();

// The frame around `contents`, or `contents` itself when it stands alone.
QWidget* frameOf(QWidget* contents);
// Closes the whole window once: frame and contents.
void close(QWidget* contents);

// `geometry` moved (and, when too large, shrunk) so that it lies inside `area`.
QRect keptInside(QRect geometry, const QRect& area);
// Gives `frame` its outer design size (already converted), never more than its work area
// holds, and centres it there. The frame keeps the size as its design size.
void openCentred(QWidget& frame, QSize designSize);

// The least outer size at which the window shows its contents as designed: arranging the
// windows never makes it smaller, and a stored size is never below it.
void setDesignSize(QWidget& frame, QSize size);
QSize designSize(const QWidget& frame);

// Takes Ctrl+F4 from the contents' own actions and shows it in their captions instead, so
// that the main window's "&Luk" alone owns it.
void releaseCloseKey(QMdiSubWindow& frame);

} // namespace ChildWindow

} // namespace mandrol
