/*
 * Gives TableFileExport the telephone list's fixed file name, window caption and title; the folder
 * check, the overwrite question and the writing all happen there.
 */
#include "reports/export/TelephoneListExport.h"

#include "reports/export/TableFileExport.h"

namespace mandrol
{

bool TelephoneListExport::run(const Pipeline& rows, const QString& exportFolder,
                              const QString& exportType, QWidget* parent)
{
    return TableFileExport::run(rows,
                                {exportFolder, exportType, QStringLiteral("TELEFONLISTE"),
                                 caption(), QStringLiteral("Telefonliste")},
                                parent);
}

} // namespace mandrol
