/*
 * Shows a window-modal progress bar that cannot be cancelled and that the writing loop itself
 * moves by calling step() with zero-based row numbers.
 */
#include "ui/ExportProgress.h"

#include <QCoreApplication>

namespace mandrol
{

ExportProgress::ExportProgress(int rows, QWidget* parent)
    : ExportProgress(QStringLiteral("Eksport"), QStringLiteral("Behandler data..."), rows, parent)
{
}

// At least one step, because a range of 0 to 0 would show a busy indicator instead of progress.
ExportProgress::ExportProgress(const QString& title, const QString& text, int steps,
                               QWidget* parent)
    : QProgressDialog(text, QString(), 0, std::max(1, steps), parent)
{
    setWindowTitle(title);
    setWindowModality(Qt::WindowModal);
    setCancelButton(nullptr);
    setMinimumDuration(0);
    setMinimumWidth(320);
    setValue(0);
}

void ExportProgress::step(int row)
{
    // One thread: the bar moves and repaints a hundred times at most.
    const int stride = std::max(1, maximum() / 100);
    // With 1000 rows the stride is 10, so rows 9, 19 and so on move the bar; the last row does so
    // whatever the stride.
    if ((row + 1) % stride != 0 && row + 1 != maximum())
        return;
    setValue(row + 1);
    // Lets the window repaint, but holds back clicks and keys while the rows are being written.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace mandrol
