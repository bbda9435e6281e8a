#pragma once

#include <QProgressDialog>

namespace mandrol
{

// The window shown while a table export writes its rows: "Behandler data..." and a bar; with
// words of its own for other long writing (a report saved as PDF).
class ExportProgress : public QProgressDialog
{
    Q_OBJECT

public:
    ExportProgress(int rows, QWidget* parent = nullptr);
    ExportProgress(const QString& title, const QString& text, int steps, QWidget* parent = nullptr);
    void step(int row);
};

} // namespace mandrol
