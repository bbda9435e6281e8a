#include "reports/export/TelephoneListExport.h"

#include "reports/export/ExportFolderCheck.h"
#include "reports/export/ExportFormat.h"
#include "reports/export/TableExporter.h"
#include "ui/MessageService.h"

#include <QFileInfo>

namespace mandrol {

bool TelephoneListExport::run(const Pipeline& rows, const QString& exportFolder,
                              const QString& exportType, QWidget* parent)
{
    ExportFolderCheck::requireExisting(exportFolder);
    const ExportFormatInfo format = exportFormatForType(exportType);
    const QString file = exportFolder + QStringLiteral("TELEFONLISTE.") + format.extension;
    if (QFileInfo::exists(file) &&
        !MessageService::question(caption(), QStringLiteral("Filen ") + file +
                                                 QStringLiteral(" findes i allerede.\n\nSkal den "
                                                                "overskrives?")))
        return false;
    TableExporter::write(rows, format.format, file, QStringLiteral("Telefonliste"), parent);
    MessageService::information(caption(), savedText(file));
    return true;
}

} // namespace mandrol
