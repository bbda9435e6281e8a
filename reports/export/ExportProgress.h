#pragma once

#include <QProgressDialog>

namespace mandrol {

// The window shown while a table export writes its rows: "Behandler data..." and a bar.
class ExportProgress : public QProgressDialog
{
    Q_OBJECT

public:
    ExportProgress(int rows, QWidget* parent = nullptr);
    void step(int row);
};

} // namespace mandrol
