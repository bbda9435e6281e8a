#include "reports/export/RtfExport.h"

#include "reports/export/ExportValue.h"

#include <QStringList>

namespace mandrol {

namespace {

// Colour table entries: 1 black, 2 navy, 3 silver, 4 white.
constexpr int kNavy = 2;
constexpr int kSilver = 3;
constexpr int kWhite = 4;

// About what one cell takes in the file, so that a large table grows its buffer only rarely.
constexpr qsizetype kBytesPerCell = 240;

} // namespace

// Every escaped text is plain ASCII, so the document is built as bytes: a large table then
// costs its file size in memory, not twice that as text and again as the bytes.
QByteArray RtfExport::write(const ExportTable& table)
{
    const QStringList& columns = table.rows.columns();
    // Landscape A4 without margins is about 15,000 twips; wide tables run past the page.
    const int cellWidth = std::max(900, 15000 / std::max<int>(1, int(columns.size())));
    QByteArray out;
    out.reserve((table.rows.rowCount() + 1) * columns.size() * kBytesPerCell);
    out += QStringLiteral(
               "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss MS Sans Serif;}}"
               "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue128;"
               "\\red192\\green192\\blue192;\\red255\\green255\\blue255;}"
               "{\\info{\\author MandROL}{\\title %1}}"
               "\\paperw16838\\paperh11906\\landscape\\margl720\\margr720\\margt720\\margb720\n"
               "\\pard\\plain\\f0\\fs20\\b %1\\b0\\par\\pard\\par\n")
               .arg(escaped(table.title))
               .toLatin1();
    QList<bool> right(columns.size(), false);
    out += rowStart(int(columns.size()), kNavy, cellWidth);
    addCells(out, columns, right, true);
    // The cell definitions of a row depend only on its shading.
    const QByteArray silverRow = rowStart(int(columns.size()), kSilver, cellWidth);
    const QByteArray whiteRow = rowStart(int(columns.size()), kWhite, cellWidth);
    QStringList cells;
    for (int r = 0; r < table.rows.rowCount(); ++r) {
        table.progress(r);
        cells.clear();
        for (int c = 0; c < columns.size(); ++c) {
            const QVariant value = table.rows.value(r, c);
            right[c] = ExportValue::isNumber(value);
            cells.append(ExportValue::text(value));
        }
        out += r % 2 ? whiteRow : silverRow;
        addCells(out, cells, right, false);
    }
    out += QStringLiteral("\\pard\\plain\\f0\\fs16\\par %1\\par}\n")
               .arg(escaped(table.footer()))
               .toLatin1();
    return out;
}

QByteArray RtfExport::rowStart(int columnCount, int shading, int cellWidth)
{
    QByteArray out("\\trowd\\trgaph60\\trleft0");
    for (int c = 0; c < columnCount; ++c)
        out += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
               "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\clcbpat" +
               QByteArray::number(shading) + "\\cellx" + QByteArray::number((c + 1) * cellWidth);
    return out + '\n';
}

void RtfExport::addCells(QByteArray& out, const QStringList& cells, const QList<bool>& right,
                         bool bold)
{
    for (int c = 0; c < cells.size(); ++c) {
        out += "\\pard\\intbl";
        if (right[c])
            out += "\\qr";
        out += "\\plain\\f0\\fs16";
        if (bold)
            out += "\\b\\cf4";
        out += ' ';
        out += escaped(cells[c]).toLatin1();
        out += "\\cell\n";
    }
    out += "\\row\n";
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
