/*
 * Turns a target into a full file path and hands the rows to TableExporter once the user has
 * agreed to any overwrite. The folder is checked first, so a missing one is reported before any
 * question is put.
 */
#include "reports/export/TableFileExport.h"

#include "reports/export/ExportFolderCheck.h"
#include "reports/export/ExportFormat.h"
#include "reports/export/TableExporter.h"
#include "ui/MessageService.h"

#include <QFileInfo>

namespace mandrol
{

bool TableFileExport::run(const Pipeline& rows, const Target& target, QWidget* parent)
{
    ExportFolderCheck::requireExisting(target.exportFolder);
    const ExportFormatInfo format = exportFormatForType(target.exportType);
    // Nothing is put between folder and name, so exportFolder must already end in a path
    // separator.
    const QString file =
        target.exportFolder + target.baseName + QLatin1Char('.') + format.extension;
    if (QFileInfo::exists(file) &&
        !MessageService::question(target.caption,
                                  QStringLiteral("Filen ") + file +
                                      QStringLiteral(" findes i allerede.\n\nSkal den "
                                                     "overskrives?")))
        return false;
    // A failed write throws here, so the saved message follows only a finished file.
    TableExporter::write(rows, format.format, file, target.title, parent);
    MessageService::information(target.caption, savedText(file));
    return true;
}

} // namespace mandrol
