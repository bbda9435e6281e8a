/*
 * Builds a whole web page in one string, from the style sheet through the heading row and data
 * rows to the footer. Text from the table is escaped before it enters the markup. Shading and
 * alignment hang on the classes alt and num, so the cells carry no styles of their own.
 */
#include "reports/export/HtmlExport.h"

#include "reports/export/ExportValue.h"

namespace mandrol
{

QByteArray HtmlExport::write(const ExportTable& table)
{
    const QString title = table.title.toHtmlEscaped();
    // arg() fills each %1, here the title element and the h1, so a % followed by a digit in the
    // style sheet would be taken as a place marker.
    QString out =
        QStringLiteral(
            "<!DOCTYPE html>\n<html lang=\"da\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<meta name=\"generator\" content=\"MandROL\">\n<title>%1</title>\n<style>\n"
            "body { background: #FFFFFF; font-family: Arial,Helvetica; }\n"
            "table { border-collapse: collapse; background: #CFFFFF; }\n"
            "th, td { border: 1px solid #808080; padding: 2px 4px; }\n"
            "th { background: #996633; color: #FFFFFF; font-weight: bold; text-align: left; }\n"
            "tr.alt td { background: #FFFFFF; }\n"
            "td.num { text-align: right; }\n"
            "</style>\n</head>\n<body>\n<h1>%1</h1>\n<table>\n<tr>")
            .arg(title);
    for (const QString& column : table.rows.columns())
        out += QStringLiteral("<th>") + column.toHtmlEscaped() + QStringLiteral("</th>");
    out += QStringLiteral("</tr>\n");
    for (int row = 0; row < table.rows.rowCount(); ++row) {
        table.progress(row);
        // Row 0 keeps the table's cyan; row 1 is the first to turn white.
        out += row % 2 ? QStringLiteral("<tr class=\"alt\">") : QStringLiteral("<tr>");
        for (int c = 0; c < table.rows.columns().size(); ++c) {
            const QVariant value = table.rows.value(row, c);
            out += ExportValue::isNumber(value) ? QStringLiteral("<td class=\"num\">")
                                                : QStringLiteral("<td>");
            out += ExportValue::text(value).toHtmlEscaped() + QStringLiteral("</td>");
        }
        out += QStringLiteral("</tr>\n");
    }
    out += QStringLiteral("</table>\n<p>") + table.footer().toHtmlEscaped() +
           QStringLiteral("</p>\n</body>\n</html>\n");
    // Must stay UTF-8 to match the charset named in the head.
    return out.toUtf8();
}

} // namespace mandrol
