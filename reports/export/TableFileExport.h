#pragma once

#include "reports/engine/Pipeline.h"

class QWidget;

namespace mandrol
{

// A list's rows as a table file in the export folder, named `baseName` plus the export type's
// extension, after asking (titled `caption`) before an existing file is replaced. A missing
// folder or a file that cannot be written throws ReportError; false when the user keeps the
// existing file.
class TableFileExport
{
public:
    struct Target {
        QString exportFolder;
        QString exportType;
        QString baseName; // "TELEFONLISTE"
        QString caption;  // of the question and the message
        QString title;    // written into the file
    };

    static bool run(const Pipeline& rows, const Target& target, QWidget* parent = nullptr);
    // The closing words of every list written to a file.
    static QString savedText(const QString& file)
    {
        return QStringLiteral("Data er gemt i filen\n\n") + file;
    }
};

} // namespace mandrol
