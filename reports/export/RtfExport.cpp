#include "reports/export/RtfExport.h"

#include "reports/export/ExportValue.h"

#include <QStringList>

namespace mandrol {

namespace {

// Colour table entries: 1 black, 2 navy, 3 silver, 4 white.
constexpr int kNavy = 2;
constexpr int kSilver = 3;
constexpr int kWhite = 4;

} // namespace

QByteArray RtfExport::write(const ExportTable& table)
{
    const QStringList& columns = table.rows.columns();
    // Landscape A4 without margins is about 15,000 twips; wide tables run past the page.
    const int cellWidth = std::max(900, 15000 / std::max<int>(1, int(columns.size())));
    QString out = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss MS Sans Serif;}}"
        "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue128;\\red192\\green192\\blue192;"
        "\\red255\\green255\\blue255;}{\\info{\\author MandROL}{\\title %1}}"
        "\\paperw16838\\paperh11906\\landscape\\margl720\\margr720\\margt720\\margb720\n"
        "\\pard\\plain\\f0\\fs20\\b %1\\b0\\par\\pard\\par\n")
                      .arg(escaped(table.title));
    QList<bool> right(columns.size(), false);
    out += row(columns, right, kNavy, true, cellWidth);
    for (int r = 0; r < table.rows.rowCount(); ++r) {
        table.progress(r);
        QStringList cells;
        for (int c = 0; c < columns.size(); ++c) {
            const QVariant value = table.rows.value(r, c);
            right[c] = ExportValue::isNumber(value);
            cells.append(ExportValue::text(value));
        }
        out += row(cells, right, r % 2 ? kWhite : kSilver, false, cellWidth);
    }
    out += QStringLiteral("\\pard\\plain\\f0\\fs16\\par %1\\par}\n").arg(escaped(table.footer()));
    return out.toLatin1();
}

QString RtfExport::row(const QStringList& cells, const QList<bool>& right, int shading,
                       bool bold, int cellWidth)
{
    QString out = QStringLiteral("\\trowd\\trgaph60\\trleft0");
    for (int c = 0; c < cells.size(); ++c)
        out += QStringLiteral("\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
                              "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10"
                              "\\clcbpat%1\\cellx%2")
                   .arg(shading)
                   .arg((c + 1) * cellWidth);
    out += QStringLiteral("\n");
    for (int c = 0; c < cells.size(); ++c)
        out += QStringLiteral("\\pard\\intbl%1\\plain\\f0\\fs16%2%3 %4\\cell\n")
                   .arg(right[c] ? QStringLiteral("\\qr") : QString(),
                        bold ? QStringLiteral("\\b") : QString(),
                        bold ? QStringLiteral("\\cf4") : QString(), escaped(cells[c]));
    return out + QStringLiteral("\\row\n");
}

QString RtfExport::escaped(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            out += QLatin1Char('\\') + c;
        else if (c.unicode() < 128)
            out += c;
        else // \uN with "?" for readers without Unicode
            out += QStringLiteral("\\u%1?").arg(qint16(c.unicode()));
    }
    return out;
}

} // namespace mandrol
