#include "reports/export/TelephoneListExport.h"

#include "reports/engine/ReportError.h"
#include "reports/export/ExportFormat.h"
#include "reports/export/TableExporter.h"
#include "ui/MessageService.h"

#include <QDir>
#include <QFileInfo>

namespace mandrol {

bool TelephoneListExport::run(const Pipeline& rows, const QString& exportFolder,
                              const QString& exportType, QWidget* parent)
{
    // An empty folder would mean the program's working folder: treated as missing.
    if (exportFolder.trimmed().isEmpty() || !QDir(exportFolder).exists())
        throw ReportError(QStringLiteral("Eksportmappen ") + exportFolder +
                          QStringLiteral("findes ikke.\n\nKontroller opsætningen i Funktioner - "
                                         "Indstillinger\n\nEksport af data til fil afbrydes!"));
    const ExportFormatInfo format = exportFormatForType(exportType);
    const QString file = exportFolder + QStringLiteral("TELEFONLISTE.") + format.extension;
    if (QFileInfo::exists(file) &&
        !MessageService::question(caption(), QStringLiteral("Filen ") + file +
                                                 QStringLiteral(" findes i allerede.\n\nSkal den "
                                                                "overskrives?")))
        return false;
    TableExporter::write(rows, format.format, file, QStringLiteral("Telefonliste"), parent);
    MessageService::information(caption(), QStringLiteral("Data er gemt i filen\n\n") + file);
    return true;
}

} // namespace mandrol
