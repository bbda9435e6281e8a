#pragma once

#include <QString>

namespace mandrol
{

// The table-export formats chosen by the settings' export type.
enum class ExportFormat { Csv, Text, Tab, Xls, Doc, Rtf, Html, Xlsx };

struct ExportFormatInfo {
    ExportFormat format = ExportFormat::Tab;
    QString extension; // of the written file, without the dot
};

// "CSV", "TXT", "TAB", "XLS", "DOC", "RTF", "HTML", "XLSX"; any other value or empty is "TAB".
ExportFormatInfo exportFormatForType(const QString& type);

} // namespace mandrol
