/*
 * Builds delimited text in one string and converts it to UTF-8 at the end. Headings and values
 * both pass through cell(), which makes them fit the separator, so that a value cannot add a
 * column or a line.
 */
#include "reports/export/DelimitedExport.h"

#include "reports/export/ExportValue.h"

#include <QStringList>

namespace mandrol
{

QByteArray DelimitedExport::write(const ExportTable& table, QChar separator)
{
    QString out = QString(QChar(0xFEFF));
    QStringList line;
    for (const QString& column : table.rows.columns())
        line.append(cell(column, separator));
    out += line.join(separator) + QStringLiteral("\r\n");
    for (int row = 0; row < table.rows.rowCount(); ++row) {
        table.progress(row);
        line.clear();
        for (int c = 0; c < table.rows.columns().size(); ++c)
            line.append(cell(ExportValue::text(table.rows.value(row, c)), separator));
        out += line.join(separator) + QStringLiteral("\r\n");
    }
    return out.toUtf8();
}

QString DelimitedExport::cell(const QString& text, QChar separator)
{
    // Tab-separated text gets no quoting here, so a tab or line break inside a value becomes a
    // blank; a CR LF pair becomes two.
    if (separator == QLatin1Char('\t')) {
        QString plain = text;
        plain.replace(QLatin1Char('\t'), QLatin1Char(' '));
        plain.replace(QLatin1Char('\r'), QLatin1Char(' '));
        plain.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return plain;
    }
    if (!text.contains(separator) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer pair goes on: 5" pipe becomes "5"" pipe".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace mandrol
