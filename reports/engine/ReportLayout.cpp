/*
 * Lays out a report in one pass: run() walks the main rows and hands the body bands to place(),
 * which turns each into items and breaks the page when it does not fit. m_y is the running
 * position below the top margin; placeAt() adds the margins when items go onto the last page.
 * startPage() and endPage() bracket a page and draw its header and footer. The m_rowStart fields
 * remember where the latest main row began, so that a total can take it along.
 */
#include "reports/engine/ReportLayout.h"

#include "ui/Formats.h"

#include <QFile>

namespace mandrol
{

using Kind = ReportBand::Kind;

// The print time is formatted once, so {date} and {time} read the same on every page. The template
// is held by reference and must outlive this object.
ReportLayout::ReportLayout(const ReportTemplate& layout, const ReportData& data,
                           QString templateName, QDateTime printed)
    : m_template(layout), m_values(layout, data, std::move(templateName)),
      m_printedDate(Formats::date(printed)),
      m_printedTime(printed.toString(QStringLiteral("HH:mm")))
{
}

// Without rows the report still gets a page for title and summary: mainRow is then -1 and the
// summary's {count} is 0.
LaidOutReport ReportLayout::run()
{
    m_result = LaidOutReport();
    m_result.pageWidth = m_template.pageWidth;
    m_result.pageHeight = m_template.pageHeight;
    const Pipeline& main = m_values.pipeline(m_template.pipeline, 1);
    const ReportBand* groupHeader = m_template.band(Kind::GroupHeader);
    const ReportBand* detail = m_template.band(Kind::Detail);
    Context context;
    context.mainRow = main.rowCount() > 0 ? 0 : -1;
    m_groupOpen = false;
    startPage(context, false);
    place(m_template.band(Kind::Title), context);
    for (int row = 0; row < main.rowCount(); ++row) {
        // The breaks made in this loop close the page with the row before, and the group total
        // belongs to that row too; this copy keeps its values when the context moves on.
        const Context previous = context;
        context.mainRow = row;
        bool startsGroup = false;
        if (groupHeader) {
            const QString group =
                BandValues::formatValue(main.value(row, groupHeader->groupField), {});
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
                // Template heights are used here: with 12 left, a heading of 8 and a detail of 5
                // both go to the next page, although the heading alone would fit.
                if (m_y + withFirstRow > bodyBottom() + 1e-6 && m_pageHasBody) {
                    endPage(previous);
                    startPage(context, false);
                }
                place(groupHeader, context);
                m_groupOpen = true;
            }
        }
        ++context.count;
        // When the row starts a group, the heading has already used up the flag. Setting it again
        // would move the row's start down to the detail band, and a total taking the row along
        // would leave the heading behind.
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
    // The summary belongs to no group, so a plain page break before it must not repeat the last
    // heading. Its {count} covers all rows, while with groups the count restarted at each heading.
    m_groupOpen = false;
    context.count = main.rowCount();
    place(m_template.band(Kind::Summary), context);
    endPage(context);
    return m_result;
}

// A source's header and footer are placed even when the row has no detail rows, with the number of
// those rows as {count}.
void ReportLayout::placeDetails(const Context& context)
{
    // Each detail source of the template prints its header, rows and footer under the row.
    for (const BandValues::DetailSource& source : m_values.detailSources()) {
        Context subContext = context;
        subContext.sub = source.source;
        const QList<int> rows = m_values.detailRows(*source.source, context.mainRow);
        for (const ReportBand* b : source.bands) {
            if (b->kind == Kind::SubDetail) {
                for (int r : rows) {
                    subContext.subRow = r;
                    place(b, subContext);
                }
                subContext.subRow = -1;
            } else {
                subContext.count = int(rows.size());
                place(b, subContext);
            }
        }
    }
}

// The page is appended first, because {page} prints the number of pages so far and placeAt()
// writes to the last one. Header and repeated heading do not count as body, so a band too tall for
// an empty page is placed anyway instead of breaking again.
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

// Serves both as the limit for body bands and as the top of the page footer, measured like m_y: a
// printable height of 267 with a footer of 12 gives 255.
double ReportLayout::bodyBottom() const
{
    const ReportBand* footer = m_template.band(Kind::PageFooter);
    return m_template.printableHeight() - (footer ? footer->height : 0);
}

// The break comes before the row start is noted, so a row pushed to a new page is remembered as
// starting there. The tolerance of 1e-6 keeps a band that exactly fills the page from being pushed
// on by rounding.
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
    m_y += height;
    m_pageHasBody = true;
}

bool ReportLayout::moveLastRowToNextPage(const Context& context)
{
    LaidOutPage& page = m_result.pages.last();
    if (m_rowStartPage != m_result.pages.size() - 1 || m_rowStartItem <= m_bodyStartItem)
        return false; // the row began on an earlier page, or is all this page holds
    // The row is copied and cut off before endPage() adds the footer, which stays behind, and
    // before startPage() appends a page, after which the reference may no longer be valid.
    const QList<PageItem> row = page.items.mid(m_rowStartItem);
    page.items.resize(m_rowStartItem);
    const double rowHeight = m_y - m_rowStartY;
    endPage(context);
    startPage(context, !m_rowStartsGroup);
    // The items already include margins, so only the difference in position is added: a row from
    // 240 to 250 that lands on a body start of 30 is shifted by -210, and m_y ends at 40.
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

// Builds the items in band coordinates, then fits each non-empty text to its box. Texts with
// {pages} are left alone, as their final words are unknown until all pages exist. The returned
// height includes the largest single growth, which place() needs to decide on a page break.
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

// Positions are compared with those in the template, not with already moved ones: texts side by
// side that grow by 4 and 5 move a line below them by 5, not 9. The 0.5 lets an element that
// slightly overlaps the text's lower edge count as below it.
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

// The item points to its element in the template, so the template must stay alive and unchanged
// for as long as the pages are used.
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
        i.text = printedWords(
            e, BandValues::formatValue(m_values.fieldValue(e, band, context), e.format), context);
        break;
    case ReportElement::Kind::Check:
        // Upper and lower case and surrounding blanks do not matter; an empty or different value
        // leaves the box unticked.
        i.checked = m_values.fieldValue(e, band, context).toString().trimmed().toUpper() ==
                    QLatin1String("JA");
        break;
    case ReportElement::Kind::Picture:
        i.picture = e.file.isEmpty() ? m_values.fieldValue(e, band, context).toByteArray()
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
        // A file that cannot be opened is remembered as empty bytes, so it is not tried again for
        // the next page.
        found = m_pictureFiles.insert(path, file.open(QIODevice::ReadOnly) ? file.readAll()
                                                                           : QByteArray());
    }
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
    // The current page is already in the list, so the size is its number counted from 1. The
    // closing brace keeps {pages} from matching here.
    text.replace(QLatin1String("{page}"), QString::number(m_result.pages.size()));
    return text; // {pages} waits for the painting pass
}

} // namespace mandrol
