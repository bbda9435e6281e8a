/*
 * Looks up the settings' export type in a fixed table.
 */
#include "reports/export/ExportFormat.h"

#include <QHash>

namespace mandrol
{

ExportFormatInfo exportFormatForType(const QString& type)
{
    // Built once, on the first call. The extension may differ from the key: TAB gives a TXT file.
    static const QHash<QString, ExportFormatInfo> formats = {
        {QStringLiteral("CSV"), {ExportFormat::Csv, QStringLiteral("CSV")}},
        {QStringLiteral("TXT"), {ExportFormat::Text, QStringLiteral("TXT")}},
        {QStringLiteral("TAB"), {ExportFormat::Tab, QStringLiteral("TXT")}},
        {QStringLiteral("XLS"), {ExportFormat::Xls, QStringLiteral("XLS")}},
        {QStringLiteral("DOC"), {ExportFormat::Doc, QStringLiteral("DOC")}},
        {QStringLiteral("RTF"), {ExportFormat::Rtf, QStringLiteral("RTF")}},
        {QStringLiteral("HTML"), {ExportFormat::Html, QStringLiteral("HTML")}},
        {QStringLiteral("XLSX"), {ExportFormat::Xlsx, QStringLiteral("XLSX")}},
    };
    // Blanks around the type are dropped but case counts: " CSV " is found, "csv" gets the
    // fallback.
    return formats.value(type.trimmed(), {ExportFormat::Tab, QStringLiteral("TXT")});
}

} // namespace mandrol
