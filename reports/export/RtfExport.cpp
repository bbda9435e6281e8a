#include "reports/export/RtfExport.h"

#include "reports/export/ExportValue.h"
#include "reports/export/RtfColumnWidths.h"

#include <QStringList>

namespace mandrol
{

namespace
{

// Colour table entries: 1 black, 2 navy, 3 silver, 4 white.
constexpr int kNavy = 2;
constexpr int kSilver = 3;
constexpr int kWhite = 4;

// About what one cell takes in the file, so that a large table grows its buffer only rarely.
constexpr qsizetype kBytesPerCell = 240;

// Landscape A4 within its half-inch margins.
constexpr int kPageWidth = 16838;
constexpr int kMargin = 720;

// Ends one table and begins the next with no visible gap: a paragraph of a tenth of a point.
const QByteArray kTableBreak("\\pard\\plain\\fs2\\sl-2\\slmult0\\par\n");

} // namespace

// Every escaped text is plain ASCII, so the document is built as bytes: a large table then
// costs its file size in memory, not twice that as text and again as the bytes.
QByteArray RtfExport::write(const ExportTable& table)
{
    const QStringList& columns = table.rows.columns();
    const RtfColumnWidths widths(table, kPageWidth - 2 * kMargin);
    QByteArray out;
    out.reserve((table.rows.rowCount() + 1) * columns.size() * kBytesPerCell);
    out +=
        QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss MS Sans Serif;}}"
                       "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue128;"
                       "\\red192\\green192\\blue192;\\red255\\green255\\blue255;}"
                       "{\\info{\\author MandROL}{\\title %1}}"
                       "\\paperw%2\\paperh11906\\landscape\\margl%3\\margr%3\\margt%3\\margb%3\n"
                       "\\pard\\plain\\f0\\fs20\\b %1\\b0\\par\\pard\\par\n")
            .arg(escaped(table.title))
            .arg(kPageWidth)
            .arg(kMargin)
            .toLatin1();
    QList<bool> right(columns.size(), false);
    out += rowStart(widths, kNavy);
    addCells(out, columns, right, widths.halfPoints(), true);
    // The cell definitions of a row depend only on its shading.
    const QByteArray silverRow = rowStart(widths, kSilver);
    const QByteArray whiteRow = rowStart(widths, kWhite);
    QStringList cells;
    for (int r = 0; r < table.rows.rowCount(); ++r) {
        table.progress(r);
        cells.clear();
        for (int c = 0; c < columns.size(); ++c) {
            const QVariant value = table.rows.value(r, c);
            right[c] = ExportValue::isNumber(value);
            cells.append(ExportValue::text(value));
        }
        if (r > 0 && r % RowsPerTable == 0)
            out += kTableBreak;
        out += r % 2 ? whiteRow : silverRow;
        addCells(out, cells, right, widths.halfPoints(), false);
    }
    out += QStringLiteral("\\pard\\plain\\f0\\fs16\\par %1\\par}\n")
               .arg(escaped(table.footer()))
               .toLatin1();
    return out;
}

QByteArray RtfExport::rowStart(const RtfColumnWidths& widths, int shading)
{
    QByteArray out("\\trowd\\trgaph60\\trleft0");
    int right = 0;
    for (const int width : widths.twips()) {
        right += width;
        out += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
               "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\clcbpat" +
               QByteArray::number(shading) + "\\cellx" + QByteArray::number(right);
    }
    return out + '\n';
}

void RtfExport::addCells(QByteArray& out, const QStringList& cells, const QList<bool>& right,
                         int halfPoints, bool bold)
{
    const QByteArray font = "\\plain\\f0\\fs" + QByteArray::number(halfPoints);
    for (int c = 0; c < cells.size(); ++c) {
        out += "\\pard\\intbl";
        if (right[c])
            out += "\\qr";
        out += font;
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
