#include "reports/export/ExportProgress.h"

#include <QCoreApplication>

namespace mandrol {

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
    // One thread: the bar moves and repaints a hundred times at most.
    const int stride = std::max(1, maximum() / 100);
    if ((row + 1) % stride != 0 && row + 1 != maximum())
        return;
    setValue(row + 1);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace mandrol
