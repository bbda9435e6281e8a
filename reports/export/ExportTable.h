#pragma once

#include "reports/engine/Pipeline.h"

#include <QDateTime>
#include <functional>

namespace mandrol
{

// What every export format writes: the rows with their column names as headings, a title
// and the export date. `progress` is told each row as it is written.
struct ExportTable {
    const Pipeline& rows;
    QString title;
    QDateTime exported = QDateTime::currentDateTime();
    std::function<void(int row)> progress = [](int) {};

    QString footer() const
    {
        return QStringLiteral("Eksporteret ") +
               exported.toString(QStringLiteral("dd-MM-yyyy hh:mm"));
    }
};

} // namespace mandrol
