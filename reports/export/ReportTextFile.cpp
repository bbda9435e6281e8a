/*
 * Turns a report's data into tab-separated lines, led by the template's bands. lines() gives the
 * heading lines first, then walks the main rows, each followed by the rows of its detail sources.
 * Headings and values take the same path through line(), identityCells() and cells(), where a null
 * row stands for a heading; this keeps each name above its values. write() joins the lines and
 * leaves the file to TableExporter.
 */
#include "reports/export/ReportTextFile.h"

#include "reports/export/TableExporter.h"

namespace mandrol
{

using Kind = ReportBand::Kind;

// The template is kept by reference and must outlive this object.
ReportTextFile::ReportTextFile(const ReportTemplate& layout, const ReportData& data,
                               QString templateName)
    : m_template(layout), m_values(layout, data, std::move(templateName))
{
    // Settled once for all lines: a Detail band with one SubDetail band makes two kinds, so each
    // line then starts with its source's name.
    m_severalLineKinds = lineKinds().size() > 1;
}

QStringList ReportTextFile::lines() const
{
    QStringList lines;
    appendHeadingLines(lines);
    const Pipeline& main = m_values.pipeline(m_template.pipeline, 1);
    const ReportBand* detail = m_template.band(Kind::Detail);
    for (int row = 0; row < main.rowCount(); ++row) {
        if (detail) {
            BandRow position;
            position.mainRow = row;
            lines.append(line(*detail, &position));
        }
        appendSubLines(lines, row);
    }
    return lines;
}

void ReportTextFile::write(const QString& path) const
{
    // No byte order mark goes in front, so the first field starts at the first byte.
    QByteArray data;
    for (const QString& text : lines())
        data += text.toUtf8() + "\r\n";
    TableExporter::writeFile(path, data);
}

QList<const ReportBand*> ReportTextFile::lineKinds() const
{
    const ReportBand* detail = m_template.band(Kind::Detail);
    if (!detail)
        return {};
    QList<const ReportBand*> kinds{detail};
    // The pointers lead into the template's own band list; a copy in the loop would leave them
    // dangling.
    for (const ReportBand& band : m_template.bands)
        if (band.kind == Kind::SubDetail)
            kinds.append(&band);
    return kinds;
}

void ReportTextFile::appendHeadingLines(QStringList& lines) const
{
    for (const ReportBand* band : lineKinds())
        lines.append(line(*band, nullptr));
}

void ReportTextFile::appendSubLines(QStringList& lines, int mainRow) const
{
    // Under the row, each detail source's rows in the order of the template's bands.
    for (const BandValues::DetailSource& source : m_values.detailSources()) {
        BandRow position;
        position.mainRow = mainRow;
        position.sub = source.source;
        // The rows of this source that belong to the main row; an empty list adds no lines.
        const QList<int> rows = m_values.detailRows(*source.source, mainRow);
        for (const ReportBand* b : source.bands) {
            if (b->kind != Kind::SubDetail)
                continue;
            // Band by band, not row by row: bands A and B with rows 4 and 7 give A4, A7, B4, B7.
            for (int r : rows) {
                position.subRow = r;
                lines.append(line(*b, &position));
            }
        }
    }
}

QString ReportTextFile::line(const ReportBand& band, const BandRow* row) const
{
    // A heading line (no row) names the columns; a row's line holds their values.
    QStringList texts;
    // A band that names no pipeline is labelled with the template's main one.
    if (m_severalLineKinds)
        texts.append(band.pipeline.isEmpty() ? m_template.pipeline : band.pipeline);
    for (const Cell& cell : identityCells(band, row) + cells(&band, row))
        texts.append(row ? cell.value : cell.name);
    return texts.join(QLatin1Char('\t'));
}

QList<ReportTextFile::Cell> ReportTextFile::cells(const ReportBand* band, const BandRow* row) const
{
    QList<Cell> cells;
    // The template may lack a group heading or detail band; identityCells() passes such a null on
    // and gets no cells.
    if (!band)
        return cells;
    // For a heading no value is looked up, as there is no row to read. Check boxes are formatted
    // with an empty format, fields with their own.
    for (const ReportElement* e : fields(*band))
        cells.append({e->field, row ? BandValues::formatValue(m_values.fieldValue(*e, *band, *row),
                                                              e->kind == ReportElement::Kind::Field
                                                                  ? e->format
                                                                  : QString())
                                    : QString()});
    return cells;
}

QList<ReportTextFile::Cell> ReportTextFile::identityCells(const ReportBand& band,
                                                          const BandRow* row) const
{
    // The group heading's fields that the line does not hold itself, and for a detail
    // source's line the first two of its row's (a member's name).
    const QList<Cell> own = cells(&band, row);
    QList<Cell> identity;
    // Compared by column name: if the group heading holds A and B and the line itself holds B,
    // only A is put in front.
    for (const Cell& cell : cells(m_template.band(Kind::GroupHeader), row))
        if (std::none_of(own.begin(), own.end(),
                         [&](const Cell& o) { return o.name == cell.name; }))
            identity.append(cell);
    if (band.kind == Kind::SubDetail) {
        // Only the main row's number is handed on, since the Detail band's fields belong to that
        // row and not to the detail source's.
        BandRow mainRow;
        if (row)
            mainRow.mainRow = row->mainRow;
        identity += cells(m_template.band(Kind::Detail), row ? &mainRow : nullptr).mid(0, 2);
    }
    return identity;
}

// The pointers lead into the band's elements and hold only as long as the template does.
QList<const ReportElement*> ReportTextFile::fields(const ReportBand& band) const
{
    // A band's fields and check boxes from left to right, line by line.
    QList<const ReportElement*> fields;
    for (const ReportElement& e : band.elements)
        if (e.kind == ReportElement::Kind::Field || e.kind == ReportElement::Kind::Check)
            fields.append(&e);
    std::stable_sort(fields.begin(), fields.end(),
                     [](const ReportElement* a, const ReportElement* b) {
                         return a->y < b->y - 1 || (std::abs(a->y - b->y) <= 1 && a->x < b->x);
                     });
    return fields;
}

} // namespace mandrol
