/*
 * Shows how far a table export has come, moved on by step().
 */
#include "reports/export/ExportProgress.h"

#include <QCoreApplication>

namespace mandrol {

// The maximum is at least 1, because a range of 0 to 0 shows a busy indicator.
ExportProgress::ExportProgress(int rows, QWidget* parent)
    : QProgressDialog(QStringLiteral("Behandler data..."), QString(), 0, std::max(1, rows), parent)
{
    setWindowTitle(QStringLiteral("Eksport"));
    setWindowModality(Qt::WindowModal);
    setCancelButton(nullptr);
    setMinimumDuration(0);
    setMinimumWidth(320);
    setValue(0);
}

void ExportProgress::step(int row)
{
    // Rows count from 0: of 10 rows, row 9 gives 10 and fills the bar.
    setValue(row + 1);
    // One thread: let the bar repaint between rows.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace mandrol
