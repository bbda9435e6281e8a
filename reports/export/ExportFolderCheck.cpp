/*
 * Stops an export with an exception when its folder cannot be used.
 */
#include "reports/export/ExportFolderCheck.h"

#include "reports/engine/ReportError.h"

#include <QDir>

namespace mandrol
{

void ExportFolderCheck::requireExisting(const QString& folder)
{
    // A name of blanks counts as not set, and a path to a file fails too.
    if (folder.trimmed().isEmpty() || !QDir(folder).exists())
        throw ReportError(QStringLiteral("Eksportmappen ") + folder +
                          QStringLiteral("findes ikke.\n\nKontroller opsætningen i Funktioner - "
                                         "Indstillinger\n\nEksport af data til fil afbrydes!"));
}

} // namespace mandrol
