/*
 * Lays a table out as fixed-width text in two passes. The first reads all values to settle the
 * width and alignment of each column; the second writes the headings, the rule and the rows with
 * them. The columns line up only in a font whose characters are equally wide.
 */
#include "reports/export/PlainTextExport.h"

#include "reports/export/ExportValue.h"

#include <QStringList>

namespace mandrol
{

QByteArray PlainTextExport::write(const ExportTable& table)
{
    const QStringList& columns = table.rows.columns();
    QList<qsizetype> widths;
    QList<bool> numeric;
    for (int c = 0; c < columns.size(); ++c) {
        qsizetype width = columns[c].size();
        bool number = table.rows.rowCount() > 0;
        for (int row = 0; row < table.rows.rowCount(); ++row) {
            const QVariant value = table.rows.value(row, c);
            width = std::max(width, ExportValue::text(value).size());
            // A null does not spoil a numeric column, but a single text or date sets the whole
            // column to the left.
            number = number && (value.isNull() || ExportValue::isNumber(value));
        }
        widths.append(width);
        numeric.append(number);
    }
    // Uses widths and numeric by reference, so both must be filled before the first call. In a
    // numeric column of width 5, "42" gets three blanks in front.
    auto line = [&](const QStringList& cells) {
        QStringList padded;
        for (int c = 0; c < cells.size(); ++c)
            padded.append(numeric[c] ? cells[c].rightJustified(widths[c])
                                     : cells[c].leftJustified(widths[c]));
        // Only the end is trimmed: a right-aligned first column keeps its leading blanks.
        QString text = padded.join(QStringLiteral("  "));
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        return text + QStringLiteral("\r\n");
    };
    QString out = QString(QChar(0xFEFF)) + table.title + QStringLiteral("\r\n\r\n");
    out += line(columns);
    QStringList rules;
    // Widths 3 and 5 give "---  -----", with the same two-blank gap as the rows.
    for (qsizetype width : widths)
        rules.append(QString(width, QLatin1Char('-')));
    out += rules.join(QStringLiteral("  ")) + QStringLiteral("\r\n");
    for (int row = 0; row < table.rows.rowCount(); ++row) {
        table.progress(row);
        QStringList cells;
        for (int c = 0; c < columns.size(); ++c)
            cells.append(ExportValue::text(table.rows.value(row, c)));
        out += line(cells);
    }
    out += QStringLiteral("\r\n") + table.footer() + QStringLiteral("\r\n");
    return out.toUtf8();
}

} // namespace mandrol
