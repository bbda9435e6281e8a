/*
 * Gathers what the database holds on one member into an HTML text, loads it into a QTextDocument
 * and prints that to PDF. The constructor reads the name, document() joins the sections in reading
 * order, and run() wraps it all in a file dialog, a QSaveFile and the closing message. The card's
 * own control definitions decide which columns appear and how values read, so a control added to a
 * tab also shows up here. Queries go through the transaction passed in, which must outlive the
 * object.
 */
#include "recordcard/MemberDataExtract.h"

#include "data/FileErrorText.h"
#include "data/WholeFile.h"
#include "data/fb/Statement.h"
#include "recordcard/CardFieldNames.h"
#include "recordcard/MemberChanges.h"
#include "recordcard/RecordCardTabs.h"
#include "ui/FileDialogService.h"
#include "ui/Formats.h"
#include "ui/MessageService.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSet>
#include <QTextDocument>
#include <QUrl>
#include <QVariantMap>

namespace mandrol
{

namespace
{

const QString Title = QStringLiteral("Registerindsigt");
const QString Member = QString::fromLatin1(RecordCardTabs::MemberTable);
const QStringList Pictures = {QStringLiteral("IDBILLEDE"), QStringLiteral("ADRBILLEDE")};

// Escaping comes first; the other way round, the inserted line breaks would be escaped too and
// show as text. Each value that comes from the database must pass through here before it joins the
// HTML.
QString escaped(const QString& text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

// Controls without a column or with a computed value have no stored data to print, and images get
// their own section in pictureSection.
bool shown(const ControlDefinition& control)
{
    return !control.column.isEmpty() && control.kind != ControlKind::Computed &&
           control.kind != ControlKind::Image;
}

// A code's text from its code table, after the code.
QString lookedUp(fb::Transaction& transaction, const LookupSource& source, const QVariant& value)
{
    // With two or more shown columns the second is taken as the text, otherwise the first.
    const QString shown = source.shownColumns.value(source.shownColumns.size() > 1 ? 1 : 0);
    // Table and column names cannot be bound as parameters, so they are set into the SQL from the
    // control definition; the value itself is bound.
    const QVariant text =
        fb::Statement(transaction, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                       .arg(shown, source.table, source.keyColumn))
            .executeScalar({value});
    // A null text, or one equal to the code, would add nothing, so the code stands alone.
    // Otherwise code 12 with the text Sergent reads "12 Sergent".
    if (text.isNull() || text.toString() == value.toString())
        return Formats::display(value);
    return QStringLiteral("%1 %2").arg(Formats::display(value), text.toString());
}

// A value as the control shows it: a fixed list's text for its stored value, a code with its
// text.
QString shownValue(fb::Transaction& transaction, const ControlDefinition& control,
                   const QVariant& value)
{
    // Null must be caught before the list is searched: its text form is empty and would match an
    // item whose stored value is empty.
    if (value.isNull())
        return {};
    // Values are compared as text, so a stored number 1 matches an item value "1". The first match
    // wins, and a value not in the list falls through to the lookup or plain display.
    for (const ListItem& item : control.items)
        if (item.value.toString() == value.toString())
            return item.text;
    if (control.kind == ControlKind::Lookup && !control.lookup.keyColumn.isEmpty())
        return lookedUp(transaction, control.lookup, value);
    return Formats::display(value);
}

// Runs a query with exactly one placeholder, the person id, and returns its rows keyed by column
// name. Columns are found by the name the database reports, so control definitions must spell them
// the same way.
QList<QVariantMap> rowsOf(fb::Transaction& transaction, const QString& sql, int personId)
{
    fb::Statement select(transaction, sql);
    select.execute({personId});
    QList<QVariantMap> rows;
    while (select.next()) {
        QVariantMap row;
        for (int column = 0; column < select.columnCount(); ++column)
            row.insert(select.column(column).name, select.value(column));
        rows.append(row);
    }
    return rows;
}

// Writes the member-table fields among the controls as label and value lines. Controls of other
// tables are skipped, and a column absent from the row gives a label with an empty value.
QString labelled(fb::Transaction& transaction, const QList<ControlDefinition>& controls,
                 const QVariantMap& member)
{
    QString html = QStringLiteral("<table cellspacing=0 cellpadding=2>");
    QSet<QString> done; // a column shown by two controls is written once
    for (const ControlDefinition& control : controls)
        if (shown(control) && control.table == Member && !done.contains(control.column)) {
            done.insert(control.column);
            // Both texts go into a single arg call, so a value that itself contains %1 or %2 is
            // printed as it stands.
            html +=
                QStringLiteral("<tr><td width=220>%1</td><td>%2</td></tr>")
                    .arg(escaped(CardFieldNames::of(control.table, control.column).label),
                         escaped(shownValue(transaction, control, member.value(control.column))));
        }
    return html + QStringLiteral("</table>");
}

// Titles and cells are matched by position alone, so each row must have its cells in the order of
// the titles. Escaping happens here; callers pass plain text.
QString tableOf(const QStringList& titles, const QList<QStringList>& rows)
{
    QString html = QStringLiteral("<table border=1 cellspacing=0 cellpadding=2><tr>");
    for (const QString& title : titles)
        html += QStringLiteral("<th align=left>%1</th>").arg(escaped(title));
    html += QStringLiteral("</tr>");
    for (const QStringList& row : rows) {
        html += QStringLiteral("<tr>");
        for (const QString& cell : row)
            html += QStringLiteral("<td>%1</td>").arg(escaped(cell));
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

} // namespace

MemberDataExtract::MemberDataExtract(fb::Transaction& transaction, int personId)
    : m_transaction(transaction), m_personId(personId)
{
    const QList<QVariantMap> member = rowsOf(
        transaction, QStringLiteral("SELECT FORNAVNE, EFTERNAVN FROM STAMKORT WHERE PERSONID = ?"),
        personId);
    // Without a member row the name stays empty. simplified() also removes the stray blank when
    // one of the two names is missing: an empty first name and "Hansen" give "Hansen".
    if (!member.isEmpty())
        m_name = (member[0].value(QStringLiteral("FORNAVNE")).toString() + QLatin1Char(' ') +
                  member[0].value(QStringLiteral("EFTERNAVN")).toString())
                     .simplified();
}

QTextDocument* MemberDataExtract::document() const
{
    auto* document = new QTextDocument;
    document->setMetaInformation(QTextDocument::DocumentTitle,
                                 QStringLiteral("Registerindsigt - %1").arg(m_name));
    const QString title =
        QStringLiteral("<h1>Registerindsigt: %1</h1><p>%2. Alt, hvad kompagniets kartotek "
                       "gemmer om medlemmet.</p>")
            .arg(escaped(m_name), Formats::date(QDateTime(QDate::currentDate(), QTime())));
    // pictureSection adds its images to the document while this text is being put together, so
    // they are in place when the HTML that refers to them is set.
    document->setHtml(title + memberSection() + tabSections() + pictureSection(*document) +
                      changeSection());
    return document;
}

// Prints the member's own row: first the details page, then those fields of the member table that
// sit on the per-person tabs. If the row is missing, value(0) gives an empty map and the labels
// appear without values.
QString MemberDataExtract::memberSection() const
{
    const QList<QVariantMap> member = rowsOf(
        m_transaction, QStringLiteral("SELECT * FROM STAMKORT WHERE PERSONID = ?"), m_personId);
    QString html = QStringLiteral("<h2>Detaljer</h2>") +
                   labelled(m_transaction, RecordCardTabs::details(), member.value(0));
    // A tab gets a heading here when at least one printable control belongs to the member table;
    // otherwise an empty heading would be left behind.
    for (const PersonTabDefinition& tab : RecordCardTabs::perPerson())
        if (std::ranges::any_of(tab.controls, [](const ControlDefinition& control) {
                return shown(control) && control.table == Member;
            }))
            html += QStringLiteral("<h3>%1</h3>")
                        .arg(escaped(CardFieldNames::plainCaption(tab.caption))) +
                    labelled(m_transaction, tab.controls, member.value(0));
    return html;
}

// Prints the rows of each per-person table, using the controls bound to the tab's own table as
// columns. Fields of the member table on the same tab are left to memberSection.
QString MemberDataExtract::tabSections() const
{
    QString html;
    for (const PersonTabDefinition& tab : RecordCardTabs::perPerson()) {
        QList<ControlDefinition> columns;
        QStringList titles;
        // columns and titles grow together, so that cell number n of a row lands under title
        // number n.
        for (const ControlDefinition& control : tab.controls)
            if (shown(control) && control.table == tab.table) {
                columns.append(control);
                titles.append(CardFieldNames::of(control.table, control.column).label);
            }
        QList<QStringList> cells;
        // The order list is pasted in after ORDER BY, so a tab must name at least one order column
        // for the SQL to be valid.
        const QString sql = QStringLiteral("SELECT * FROM %1 WHERE PERSONID = ? ORDER BY %2")
                                .arg(tab.table, tab.order.join(QStringLiteral(", ")));
        for (const QVariantMap& row : rowsOf(m_transaction, sql, m_personId)) {
            QStringList values;
            for (const ControlDefinition& control : columns)
                values.append(shownValue(m_transaction, control, row.value(control.column)));
            cells.append(values);
        }
        html +=
            QStringLiteral("<h2>%1</h2>").arg(escaped(CardFieldNames::plainCaption(tab.caption)));
        html += cells.isEmpty() ? QStringLiteral("<p>Ingen.</p>") : tableOf(titles, cells);
    }
    return html;
}

QString MemberDataExtract::pictureSection(QTextDocument& document) const
{
    const QList<QVariantMap> member = rowsOf(
        m_transaction,
        QStringLiteral("SELECT %1 FROM STAMKORT WHERE PERSONID = ?").arg(Pictures.join(u',')),
        m_personId);
    QString html = QStringLiteral("<h2>Billeder</h2>");
    int shownPictures = 0;
    for (const QString& column : Pictures) {
        // A missing row, an empty field and data that Qt cannot read as an image all end as a null
        // image and are skipped.
        const QImage picture = QImage::fromData(member.value(0).value(column).toByteArray());
        if (picture.isNull())
            continue;
        // The same made-up URL serves as resource name and image source; the column name keeps the
        // two pictures apart.
        const QUrl name(QStringLiteral("billede:") + column);
        document.addResource(QTextDocument::ImageResource, name, picture);
        // Large pictures shrink to fit 240 by 240 and small ones keep their size. 480 x 640
        // becomes 180 x 240; 120 x 160 would scale up to 180 x 240, but boundedTo brings it back
        // to 120 x 160.
        const QSize size =
            picture.size().scaled(QSize(240, 240), Qt::KeepAspectRatio).boundedTo(picture.size());
        html += QStringLiteral("<p>%1<br><img src=\"%2\" width=%3 height=%4></p>")
                    .arg(escaped(CardFieldNames::of(Member, column).label), name.toString())
                    .arg(size.width())
                    .arg(size.height());
        ++shownPictures;
    }
    return shownPictures ? html : html + QStringLiteral("<p>Ingen.</p>");
}

QString MemberDataExtract::changeSection() const
{
    QList<QStringList> rows;
    for (const MemberChange& change : MemberChanges::read(m_transaction, m_personId)) {
        // Table and column names are translated to the tab and label the user knows. An entry
        // without a column keeps its tab but gets a blank field cell.
        const CardFieldNames::Place place = CardFieldNames::of(change.table, change.column);
        rows.append({Formats::dateTime(change.when), change.who, place.tab,
                     change.column.isEmpty() ? QString() : place.label, change.action,
                     change.before, change.after});
    }
    const QString html = QStringLiteral("<h2>Ændringer</h2>");
    if (rows.isEmpty())
        return html + QStringLiteral("<p>Ingen.</p>");
    return html +
           tableOf({QStringLiteral("Tidspunkt"), QStringLiteral("Bruger"),
                    QStringLiteral("Faneblad"), QStringLiteral("Felt"), QStringLiteral("Handling"),
                    QStringLiteral("Før"), QStringLiteral("Efter")},
                   rows);
}

void MemberDataExtract::writePdf(QIODevice& device) const
{
    QPdfWriter writer(&device);
    writer.setTitle(QStringLiteral("Registerindsigt - %1").arg(m_name));
    writer.setCreator(QStringLiteral("Mandrol"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    // A4 is 210 by 297 mm, so these margins leave 180 by 267 mm to draw on.
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    // document() hands over ownership, so the pointer frees the document once it is printed.
    const std::unique_ptr<QTextDocument> extract(document());
    extract->print(&writer);
}

void MemberDataExtract::run(QWidget* parent, fb::Transaction& transaction, int personId)
{
    // Made before the dialog opens, because the proposed file name contains the member's name.
    const MemberDataExtract extract(transaction, personId);
    const QString proposed =
        QStringLiteral("Registerindsigt %1 %2.pdf")
            .arg(extract.memberName(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    const QString path = FileDialogService::saveFileName(
        parent, {QStringLiteral("Gem registerindsigt"),
                 QDir::home().filePath(proposed),
                 {QStringLiteral("PDF-fil (*.pdf)"), QStringLiteral("Alle filer (*)")},
                 QStringLiteral("pdf")});
    if (path.isEmpty())
        return;
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed run does
    // not leave half a PDF under the chosen name.
    QSaveFile file(path);
    QString reason;
    if (file.open(QIODevice::WriteOnly))
        extract.writePdf(file);
    // When opening failed, commit is not called and reason stays empty; the message then falls
    // back on the file's own error text.
    if (!file.isOpen() || !WholeFile::commit(file, &reason)) {
        MessageService::error(Title, FileErrorText::notWritten(
                                         path, 0, reason.isEmpty() ? file.errorString() : reason));
        return;
    }
    MessageService::information(Title,
                                QStringLiteral("Registerindsigten er gemt i PDF-filen:\n\n") +
                                    QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

} // namespace mandrol
