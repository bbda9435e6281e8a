/*
 * Finds the value behind a template's field element and turns values into text for printing.
 * fieldValue() settles the data source first, then the column, then the row, and leaves the read
 * to Pipeline. detailSources() and detailRows() answer which bands share a detail source and which
 * of its rows fall under a main row. The template and data are held by reference and columns are
 * remembered by element address, so both must outlive this object and keep their elements in
 * place.
 */
#include "reports/engine/BandValues.h"

#include "reports/engine/ReportError.h"
#include "ui/Formats.h"

#include <QStringList>

namespace mandrol
{

BandValues::BandValues(const ReportTemplate& layout, const ReportData& data, QString templateName)
    : m_template(layout), m_data(data), m_templateName(std::move(templateName))
{
}

QVariant BandValues::fieldValue(const ReportElement& e, const ReportBand& band,
                                const BandRow& row) const
{
    // The nearest name wins: the element's own source, then its band's, then the template's.
    const QString name = !e.pipeline.isEmpty()      ? e.pipeline
                         : !band.pipeline.isEmpty() ? band.pipeline
                                                    : m_template.pipeline;
    const Pipeline& source = pipeline(name, e.line);
    // An element always reads the same source: its column is looked up once per report.
    auto column = m_columnOf.constFind(&e);
    // A missing column is remembered too, as -1, so the test below must run on each call and not
    // just after a look-up.
    if (column == m_columnOf.constEnd())
        column = m_columnOf.insert(&e, source.columnIndex(e.field));
    if (*column < 0)
        fail(e.line, QStringLiteral("datakilden %1 har intet felt %2").arg(name, e.field));
    // Row 0 serves a source that is neither the detail nor the main one. With mainRow 2 and subRow
    // 4, an element naming a third source reads that source's first row.
    int sourceRow = 0;
    if (row.sub && name == row.sub->name())
        sourceRow = row.subRow;
    else if (name == m_template.pipeline)
        sourceRow = row.mainRow;
    return source.value(sourceRow, *column);
}

const Pipeline& BandValues::pipeline(const QString& name, int line) const
{
    const Pipeline* found = m_data.find(name);
    if (!found)
        fail(line, QStringLiteral("datakilden %1 findes ikke").arg(name));
    return *found;
}

QList<BandValues::DetailSource> BandValues::detailSources() const
{
    QList<DetailSource> sources;
    QStringList done;
    for (const ReportBand& band : m_template.bands) {
        if (band.kind != ReportBand::Kind::SubHeader && band.kind != ReportBand::Kind::SubDetail &&
            band.kind != ReportBand::Kind::SubFooter)
            continue;
        if (done.contains(band.pipeline))
            continue;
        done.append(band.pipeline);
        DetailSource source{&pipeline(band.pipeline, 0), {}};
        // Takes bands of every kind that name this source, not just the three kinds that brought
        // it into the list.
        for (const ReportBand& b : m_template.bands)
            if (b.pipeline == band.pipeline)
                source.bands.append(&b);
        sources.append(source);
    }
    return sources;
}

QList<int> BandValues::detailRows(const Pipeline& source, int mainRow) const
{
    const Pipeline& master = pipeline(source.master(), 0);
    return source.rowsFor(master.value(mainRow, source.masterColumn()));
}

QString BandValues::formatValue(const QVariant& value, const QString& format)
{
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate) {
        const QDateTime dt = value.toDateTime();
        return format.isEmpty() ? Formats::date(dt) : dt.toString(format);
    }
    if (value.typeId() == QMetaType::Double) {
        // The places after the point in the format give the decimals: "0.000" has size 5 and its
        // point at 1, so 5 - 1 - 1 = 3. A format without a point gives 2.
        const int point = int(format.indexOf(QLatin1Char('.')));
        return Formats::number(value.toDouble(), point < 0 ? 2 : int(format.size()) - point - 1);
    }
    return value.toString();
}

void BandValues::fail(int line, const QString& reason) const
{
    throw ReportError(QStringLiteral("Rapportskabelonen %1 kan ikke udskrives.\n\nLinje %2: %3")
                          .arg(m_templateName)
                          .arg(line)
                          .arg(reason));
}

} // namespace mandrol
