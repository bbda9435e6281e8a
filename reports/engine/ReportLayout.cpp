#include "reports/engine/ReportLayout.h"

#include "reports/engine/ReportError.h"
#include "ui/Formats.h"

namespace mandrol {

using Kind = ReportBand::Kind;

ReportLayout::ReportLayout(const ReportTemplate& layout, const ReportData& data,
                           QString templateName, QDateTime printed)
    : m_template(layout), m_data(data), m_templateName(std::move(templateName)),
      m_printed(std::move(printed))
{
}

LaidOutReport ReportLayout::run()
{
    m_result = LaidOutReport();
    m_result.pageWidth = m_template.pageWidth;
    m_result.pageHeight = m_template.pageHeight;
    const Pipeline& main = pipeline(m_template.pipeline, 1);
    const ReportBand* groupHeader = m_template.band(Kind::GroupHeader);
    const ReportBand* detail = m_template.band(Kind::Detail);
    Context context;
    context.mainRow = main.rowCount() > 0 ? 0 : -1;
    startPage(context);
    place(m_template.band(Kind::Title), context);
    for (int row = 0; row < main.rowCount(); ++row) {
        const Context previous = context;
        context.mainRow = row;
        if (groupHeader) {
            const QString group = formatValue(main.value(row, groupHeader->groupField), {});
            if (row == 0 || group != context.group) {
                if (row > 0) {
                    place(m_template.band(Kind::GroupFooter), previous);
                    if (groupHeader->newPage && m_pageHasBody) {
                        endPage(previous);
                        startPage(context);
                    }
                }
                context.group = group;
                context.count = 0;
                // A group heading never stands alone at the foot of a page.
                const double withFirstRow = groupHeader->height + (detail ? detail->height : 0);
                if (m_y + withFirstRow > bodyBottom() + 1e-6 && m_pageHasBody) {
                    endPage(previous);
                    startPage(context);
                }
                place(groupHeader, context);
            }
        }
        ++context.count;
        if (detail && detail->newPage && row > 0 && m_pageHasBody) {
            endPage(previous);
            startPage(context);
        }
        place(detail, context);
        placeDetails(context);
    }
    if (groupHeader && main.rowCount() > 0)
        place(m_template.band(Kind::GroupFooter), context);
    context.count = main.rowCount();
    place(m_template.band(Kind::Summary), context);
    endPage(context);
    return m_result;
}

void ReportLayout::placeDetails(const Context& context)
{
    // Each detail source of the template prints its header, rows and footer under the row.
    QStringList done;
    for (const ReportBand& band : m_template.bands) {
        if (band.kind != Kind::SubHeader && band.kind != Kind::SubDetail &&
            band.kind != Kind::SubFooter)
            continue;
        if (done.contains(band.pipeline))
            continue;
        done.append(band.pipeline);
        const Pipeline& sub = pipeline(band.pipeline, 0);
        const Pipeline& master = pipeline(sub.master(), 0);
        Context subContext = context;
        subContext.sub = &sub;
        const QList<int> rows = sub.rowsFor(master.value(context.mainRow, sub.masterColumn()));
        for (const ReportBand& b : m_template.bands) {
            if (b.pipeline != band.pipeline)
                continue;
            if (b.kind == Kind::SubDetail) {
                for (int r : rows) {
                    subContext.subRow = r;
                    place(&b, subContext);
                }
                subContext.subRow = -1;
            } else {
                subContext.count = int(rows.size());
                place(&b, subContext);
            }
        }
    }
}

void ReportLayout::startPage(const Context& context)
{
    m_result.pages.append(LaidOutPage());
    m_pageOpen = true;
    m_pageHasBody = false;
    m_y = 0;
    if (const ReportBand* header = m_template.band(Kind::PageHeader)) {
        placeAt(*header, context, 0, false);
        m_y = header->height;
    }
}

void ReportLayout::endPage(const Context& context)
{
    if (const ReportBand* footer = m_template.band(Kind::PageFooter))
        placeAt(*footer, context, bodyBottom(), false);
    m_pageOpen = false;
}

double ReportLayout::bodyBottom() const
{
    const ReportBand* footer = m_template.band(Kind::PageFooter);
    return m_template.printableHeight() - (footer ? footer->height : 0);
}

void ReportLayout::place(const ReportBand* band, const Context& context)
{
    if (!band)
        return;
    // A band taller than the free space goes to the next page, unless the page is still empty.
    if (m_y + band->height > bodyBottom() + 1e-6 && m_pageHasBody) {
        endPage(context);
        startPage(context);
    }
    const bool textLine = band->kind == Kind::Detail || band->kind == Kind::SubDetail;
    placeAt(*band, context, m_y, textLine);
    m_y += band->height;
    m_pageHasBody = true;
}

void ReportLayout::placeAt(const ReportBand& band, const Context& context, double top,
                           bool textLine)
{
    QList<PageItem> items;
    for (const ReportElement& e : band.elements) {
        PageItem i = item(e, band, context);
        i.x += m_template.marginLeft;
        i.y += m_template.marginTop + top;
        items.append(i);
    }
    m_result.pages.last().items.append(items);
    if (!textLine)
        return;
    // The text file holds the row's data fields from left to right.
    QList<PageItem> fields;
    for (const PageItem& i : items)
        if (i.element->kind == ReportElement::Kind::Field ||
            i.element->kind == ReportElement::Kind::Check)
            fields.append(i);
    std::stable_sort(fields.begin(), fields.end(), [](const PageItem& a, const PageItem& b) {
        return a.y < b.y - 1 || (std::abs(a.y - b.y) <= 1 && a.x < b.x);
    });
    QStringList values;
    for (const PageItem& i : fields)
        values.append(i.element->kind == ReportElement::Kind::Check
                          ? formatValue(fieldValue(*i.element, band, context), {})
                          : i.text);
    m_result.textLines.append(values.join(QLatin1Char('\t')));
}

PageItem ReportLayout::item(const ReportElement& e, const ReportBand& band,
                            const Context& context) const
{
    PageItem i;
    i.kind = e.kind;
    i.element = &e;
    i.x = e.x;
    i.y = e.y;
    i.width = e.width;
    i.height = e.height;
    switch (e.kind) {
    case ReportElement::Kind::Text:
        i.text = resolveText(e.text, context);
        break;
    case ReportElement::Kind::Field:
        i.text = formatValue(fieldValue(e, band, context), e.format);
        break;
    case ReportElement::Kind::Check:
        i.checked = fieldValue(e, band, context).toString().trimmed().toUpper() ==
                    QLatin1String("JA");
        break;
    case ReportElement::Kind::Picture:
        if (!e.file.isEmpty())
            i.picture = QImage(e.file);
        else
            i.picture = QImage::fromData(fieldValue(e, band, context).toByteArray());
        break;
    case ReportElement::Kind::Line:
    case ReportElement::Kind::Frame:
        break;
    }
    return i;
}

QVariant ReportLayout::fieldValue(const ReportElement& e, const ReportBand& band,
                                  const Context& context) const
{
    const QString name = !e.pipeline.isEmpty() ? e.pipeline
                         : !band.pipeline.isEmpty() ? band.pipeline
                                                    : m_template.pipeline;
    const Pipeline& source = pipeline(name, e.line);
    if (source.columnIndex(e.field) < 0)
        fail(e.line, QStringLiteral("datakilden %1 har intet felt %2").arg(name, e.field));
    int row = 0;
    if (context.sub && name == context.sub->name())
        row = context.subRow;
    else if (name == m_template.pipeline)
        row = context.mainRow;
    return source.value(row, e.field);
}

const Pipeline& ReportLayout::pipeline(const QString& name, int line) const
{
    const Pipeline* found = m_data.find(name);
    if (!found)
        fail(line, QStringLiteral("datakilden %1 findes ikke").arg(name));
    return *found;
}

QString ReportLayout::resolveText(QString text, const Context& context) const
{
    text.replace(QLatin1String("{date}"), Formats::date(m_printed));
    text.replace(QLatin1String("{time}"), m_printed.toString(QStringLiteral("HH:mm")));
    text.replace(QLatin1String("{count}"), QString::number(context.count));
    text.replace(QLatin1String("{group}"), context.group);
    text.replace(QLatin1String("{page}"), QString::number(m_result.pages.size()));
    return text; // {pages} waits for the painting pass
}

QString ReportLayout::formatValue(const QVariant& value, const QString& format)
{
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate) {
        const QDateTime dt = value.toDateTime();
        return format.isEmpty() ? Formats::date(dt) : dt.toString(format);
    }
    if (value.typeId() == QMetaType::Double) {
        const int point = int(format.indexOf(QLatin1Char('.')));
        return Formats::number(value.toDouble(), point < 0 ? 2 : int(format.size()) - point - 1);
    }
    return value.toString();
}

void ReportLayout::fail(int line, const QString& reason) const
{
    throw ReportError(QStringLiteral("Rapportskabelonen %1 kan ikke udskrives.\n\nLinje %2: %3")
                          .arg(m_templateName)
                          .arg(line)
                          .arg(reason));
}

} // namespace mandrol
