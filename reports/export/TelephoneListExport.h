#pragma once

#include "reports/engine/Pipeline.h"

class QWidget;

namespace mandrol
{

// "&Lav tekstfil" for the telephone list: the selected rows as a table file named
// TELEFONLISTE plus the export type's extension in the export folder, after asking before an
// existing file is replaced. A missing folder or a file that cannot be written throws
// ReportError; false when the user keeps the existing file.
class TelephoneListExport
{
public:
    static bool run(const Pipeline& rows, const QString& exportFolder, const QString& exportType,
                    QWidget* parent = nullptr);
    static QString caption() { return QStringLiteral("Udskrift - Telefonliste"); }
};

} // namespace mandrol
