#include "reports/engine/ReportLayout.h"

#include "reports/engine/ReportError.h"
#include "ui/Formats.h"

#include <QFile>

namespace mandrol {

using Kind = ReportBand::Kind;

ReportLayout::ReportLayout(const ReportTemplate& layout, const ReportData& data,
                           QString templateName, QDateTime printed)
    : m_template(layout), m_data(data), m_templateName(std::move(templateName)),
      m_printedDate(Formats::date(printed)),
      m_printedTime(printed.toString(QStringLiteral("HH:mm")))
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
    writeHeadingLines();
    m_groupOpen = false;
    startPage(context, false);
    place(m_template.band(Kind::Title), context);
    for (int row = 0; row < main.rowCount(); ++row) {
        const Context previous = context;
        context.mainRow = row;
        bool startsGroup = false;
        if (groupHeader) {
            const QString group = formatValue(main.value(row, groupHeader->groupField), {});
            startsGroup = row == 0 || group != context.group;
            if (startsGroup) {
                if (row > 0) {
                    place(m_template.band(Kind::GroupFooter), previous);
                    m_groupOpen = false;
                    if (groupHeader->newPage && m_pageHasBody) {
                        endPage(previous);
                        startPage(context, false);
                    }
                }
                m_rowStarting = true;
                context.group = group;
                context.count = 0;
                // A group heading never stands alone at the foot of a page.
                const double withFirstRow = groupHeader->height + (detail ? detail->height : 0);
                if (m_y + withFirstRow > bodyBottom() + 1e-6 && m_pageHasBody) {
                    endPage(previous);
                    startPage(context, false);
                }
                place(groupHeader, context);
                m_groupOpen = true;
            }
        }
        ++context.count;
        m_rowStarting = m_rowStarting || !startsGroup;
        m_rowStartsGroup = startsGroup;
        if (detail && detail->newPage && row > 0 && m_pageHasBody) {
            endPage(previous);
            startPage(context, m_groupOpen);
        }
        place(detail, context);
        placeDetails(context);
    }
    if (groupHeader && main.rowCount() > 0)
        place(m_template.band(Kind::GroupFooter), context);
    m_groupOpen = false;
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

void ReportLayout::startPage(const Context& context, bool continuesGroup)
{
    m_result.pages.append(LaidOutPage());
    m_pageOpen = true;
    m_pageHasBody = false;
    m_y = 0;
    double height = 0;
    if (const ReportBand* header = m_template.band(Kind::PageHeader)) {
        placeAt(bandItems(*header, context, &height), 0);
        m_y = header->height;
    }
    // A page that begins inside a group says again whose rows it holds.
    const ReportBand* group = m_template.band(Kind::GroupHeader);
    if (continuesGroup && group && group->repeat) {
        Context continued = context;
        continued.continued = true;
        placeAt(bandItems(*group, continued, &height), m_y);
        m_y += height;
    }
    m_bodyStartItem = m_result.pages.last().items.size();
}

void ReportLayout::endPage(const Context& context)
{
    double height = 0;
    if (const ReportBand* footer = m_template.band(Kind::PageFooter))
        placeAt(bandItems(*footer, context, &height), bodyBottom());
    // Every page is kept until the last is laid out: none keeps room it will not use.
    m_result.pages.last().items.squeeze();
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
    double height = 0;
    QList<PageItem> items = bandItems(*band, context, &height);
    // A band taller than the free space goes to the next page, unless the page is still empty.
    // A total never goes alone: it takes the last row along.
    if (m_y + height > bodyBottom() + 1e-6 && m_pageHasBody) {
        const bool total = band->kind == Kind::Summary || band->kind == Kind::GroupFooter;
        if (!total || !moveLastRowToNextPage(context)) {
            endPage(context);
            startPage(context, m_groupOpen);
        }
        items = bandItems(*band, context, &height); // {page} is now another
    }
    if (m_rowStarting) {
        m_rowStarting = false;
        m_rowStartPage = m_result.pages.size() - 1;
        m_rowStartItem = m_result.pages.last().items.size();
        m_rowStartY = m_y;
    }
    placeAt(std::move(items), m_y);
    if (band->kind == Kind::Detail || band->kind == Kind::SubDetail)
        writeTextLine(*band, context);
    m_y += height;
    m_pageHasBody = true;
}

bool ReportLayout::moveLastRowToNextPage(const Context& context)
{
    LaidOutPage& page = m_result.pages.last();
    if (m_rowStartPage != m_result.pages.size() - 1 || m_rowStartItem <= m_bodyStartItem)
        return false; // the row began on an earlier page, or is all this page holds
    const QList<PageItem> row = page.items.mid(m_rowStartItem);
    page.items.resize(m_rowStartItem);
    const double rowHeight = m_y - m_rowStartY;
    endPage(context);
    startPage(context, !m_rowStartsGroup);
    const double shift = m_y - m_rowStartY;
    for (PageItem item : row) {
        item.y += shift;
        m_result.pages.last().items.append(item);
    }
    m_rowStartPage = m_result.pages.size() - 1;
    m_rowStartItem = m_bodyStartItem;
    m_rowStartY = m_y;
    m_y += rowHeight;
    m_pageHasBody = true;
    return true;
}

void ReportLayout::placeAt(QList<PageItem> items, double top)
{
    for (PageItem& i : items) {
        i.x += m_template.marginLeft;
        i.y += m_template.marginTop + top;
    }
    m_result.pages.last().items.append(items);
}

QList<PageItem> ReportLayout::bandItems(const ReportBand& band, const Context& context,
                                        double* height)
{
    QList<PageItem> items;
    items.reserve(band.elements.size());
    for (const ReportElement& e : band.elements)
        items.append(item(e, band, context));
    *height = band.height;
    double grownBy = 0;
    for (int i = 0; i < items.size(); ++i) {
        PageItem& text = items[i];
        if ((text.kind != ReportElement::Kind::Text && text.kind != ReportElement::Kind::Field) ||
            text.text.isEmpty() || text.text.contains(QLatin1String("{pages}")))
            continue;
        const FittedText fitted = m_fit.fit(*text.element, text.text);
        text.fontScale = fitted.fontScale;
        text.lines = fitted.lines;
        text.fits = fitted.fits;
        if (fitted.height > text.height) {
            const double extra = fitted.height - text.height;
            text.height = fitted.height;
            growForTwoLines(items, i, extra);
            grownBy = std::max(grownBy, extra);
        }
    }
    *height += grownBy;
    return items;
}

void ReportLayout::growForTwoLines(QList<PageItem>& items, int grown, double extra)
{
    // What lies below the grown text moves down with it (once, for the tallest growth).
    const ReportElement& e = *items[grown].element;
    const double bottom = e.y + e.height;
    for (int i = 0; i < items.size(); ++i) {
        const ReportElement& other = *items[i].element;
        const double moved = items[i].y - other.y;
        if (i != grown && other.y >= bottom - 0.5 && moved < extra)
            items[i].y = other.y + extra;
    }
}

void ReportLayout::writeHeadingLines()
{
    // One heading line per kind of line, so that another program can read the file.
    const ReportBand* detail = m_template.band(Kind::Detail);
    if (!detail)
        return;
    QList<const ReportBand*> kinds{detail};
    kinds += subBands(Kind::SubDetail);
    m_severalLineKinds = kinds.size() > 1;
    for (const ReportBand* band : std::as_const(kinds)) {
        QStringList names;
        if (m_severalLineKinds)
            names.append(band->pipeline.isEmpty() ? m_template.pipeline : band->pipeline);
        for (const TextCell& cell : identityCells(*band, nullptr) + textCells(band, nullptr))
            names.append(cell.name);
        m_result.textLines.append(names.join(QLatin1Char('\t')));
    }
}

QList<const ReportBand*> ReportLayout::subBands(Kind kind) const
{
    QList<const ReportBand*> bands;
    for (const ReportBand& band : m_template.bands)
        if (band.kind == kind)
            bands.append(&band);
    return bands;
}

void ReportLayout::writeTextLine(const ReportBand& band, const Context& context)
{
    // The row's fields from left to right, after those that say whose row it is.
    QStringList values;
    if (m_severalLineKinds)
        values.append(band.pipeline.isEmpty() ? m_template.pipeline : band.pipeline);
    for (const TextCell& cell : identityCells(band, &context) + textCells(&band, &context))
        values.append(cell.value);
    m_result.textLines.append(values.join(QLatin1Char('\t')));
}

QList<ReportLayout::TextCell> ReportLayout::textCells(const ReportBand* band,
                                                      const Context* context) const
{
    QList<TextCell> cells;
    if (!band)
        return cells;
    for (const ReportElement* e : textFields(*band))
        cells.append({e->field, context ? formatValue(fieldValue(*e, *band, *context),
                                                      e->kind == ReportElement::Kind::Field
                                                          ? e->format
                                                          : QString())
                                        : QString()});
    return cells;
}

const QList<const ReportElement*>& ReportLayout::textFields(const ReportBand& band) const
{
    auto found = m_textFields.constFind(&band);
    if (found != m_textFields.constEnd())
        return *found;
    QList<const ReportElement*> fields;
    for (const ReportElement& e : band.elements)
        if (e.kind == ReportElement::Kind::Field || e.kind == ReportElement::Kind::Check)
            fields.append(&e);
    std::stable_sort(fields.begin(), fields.end(),
                     [](const ReportElement* a, const ReportElement* b) {
                         return a->y < b->y - 1 || (std::abs(a->y - b->y) <= 1 && a->x < b->x);
                     });
    return *m_textFields.insert(&band, fields);
}

QList<ReportLayout::TextCell> ReportLayout::identityCells(const ReportBand& band,
                                                          const Context* context) const
{
    // The group heading's fields that the line does not hold itself, and for a detail
    // source's line the first two of its row's (a member's name).
    const QList<TextCell> own = textCells(&band, context);
    QList<TextCell> cells;
    for (const TextCell& cell : textCells(m_template.band(Kind::GroupHeader), context))
        if (std::none_of(own.begin(), own.end(),
                         [&](const TextCell& o) { return o.name == cell.name; }))
            cells.append(cell);
    if (band.kind == Kind::SubDetail) {
        Context row;
        if (context)
            row.mainRow = context->mainRow;
        cells += textCells(m_template.band(Kind::Detail), context ? &row : nullptr).mid(0, 2);
    }
    return cells;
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
        i.text = printedWords(e, resolveText(e.text, context), context);
        break;
    case ReportElement::Kind::Field:
        i.text = printedWords(e, formatValue(fieldValue(e, band, context), e.format), context);
        break;
    case ReportElement::Kind::Check:
        i.checked = fieldValue(e, band, context).toString().trimmed().toUpper() ==
                    QLatin1String("JA");
        break;
    case ReportElement::Kind::Picture:
        i.picture = e.file.isEmpty() ? fieldValue(e, band, context).toByteArray()
                                     : pictureFile(e.file);
        break;
    case ReportElement::Kind::Line:
    case ReportElement::Kind::Frame:
        break;
    }
    return i;
}

QString ReportLayout::printedWords(const ReportElement& e, QString words, const Context& context)
{
    if (!e.empty.isEmpty() && words.trimmed().isEmpty())
        words = e.empty;
    if (context.continued && !e.continued.isEmpty())
        words = words.isEmpty() ? e.continued : words + QLatin1Char(' ') + e.continued;
    return words;
}

QByteArray ReportLayout::pictureFile(const QString& path) const
{
    // Read once: every page shares the bytes.
    auto found = m_pictureFiles.constFind(path);
    if (found == m_pictureFiles.constEnd()) {
        QFile file(path);
        found = m_pictureFiles.insert(path, file.open(QIODevice::ReadOnly) ? file.readAll()
                                                                          : QByteArray());
    }
    return *found;
}

QVariant ReportLayout::fieldValue(const ReportElement& e, const ReportBand& band,
                                  const Context& context) const
{
    const QString name = !e.pipeline.isEmpty() ? e.pipeline
                         : !band.pipeline.isEmpty() ? band.pipeline
                                                    : m_template.pipeline;
    const Pipeline& source = pipeline(name, e.line);
    // An element always reads the same source: its column is looked up once per report.
    auto column = m_columnOf.constFind(&e);
    if (column == m_columnOf.constEnd())
        column = m_columnOf.insert(&e, source.columnIndex(e.field));
    if (*column < 0)
        fail(e.line, QStringLiteral("datakilden %1 har intet felt %2").arg(name, e.field));
    int row = 0;
    if (context.sub && name == context.sub->name())
        row = context.subRow;
    else if (name == m_template.pipeline)
        row = context.mainRow;
    return source.value(row, *column);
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
    // Most texts are plain labels, printed on every page.
    if (!text.contains(QLatin1Char('{')))
        return text;
    text.replace(QLatin1String("{date}"), m_printedDate);
    text.replace(QLatin1String("{time}"), m_printedTime);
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
