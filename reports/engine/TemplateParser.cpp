/*
 * Turns the lines of a report template into a ReportTemplate and throws a ReportError at the first
 * mistake. parseFile reads and checks the file, leaves the text to parse and then resolves the
 * picture paths. parse runs one parser object over the lines; each is cut into tokens, checked
 * against the attributes its keyword allows and passed to a read function. State carries over from
 * line to line: an element joins the band read last and takes its default font from the report
 * line if that came before it, so the order of lines matters. Mistakes in a line go through fail,
 * which adds the line number.
 */
#include "reports/engine/TemplateParser.h"

#include "reports/engine/ReportError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace mandrol
{

namespace
{

// The keys are lower case because parseLine lowers the keyword and the band's kind before they are
// looked up; "BAND Detail" and "band detail" mean the same.
const QHash<QString, ReportBand::Kind> kBandKinds = {
    {QStringLiteral("title"), ReportBand::Kind::Title},
    {QStringLiteral("pageheader"), ReportBand::Kind::PageHeader},
    {QStringLiteral("groupheader"), ReportBand::Kind::GroupHeader},
    {QStringLiteral("detail"), ReportBand::Kind::Detail},
    {QStringLiteral("subheader"), ReportBand::Kind::SubHeader},
    {QStringLiteral("subdetail"), ReportBand::Kind::SubDetail},
    {QStringLiteral("subfooter"), ReportBand::Kind::SubFooter},
    {QStringLiteral("groupfooter"), ReportBand::Kind::GroupFooter},
    {QStringLiteral("summary"), ReportBand::Kind::Summary},
    {QStringLiteral("pagefooter"), ReportBand::Kind::PageFooter},
};

const QHash<QString, ReportElement::Kind> kElementKinds = {
    {QStringLiteral("text"), ReportElement::Kind::Text},
    {QStringLiteral("field"), ReportElement::Kind::Field},
    {QStringLiteral("check"), ReportElement::Kind::Check},
    {QStringLiteral("line"), ReportElement::Kind::Line},
    {QStringLiteral("frame"), ReportElement::Kind::Frame},
    {QStringLiteral("picture"), ReportElement::Kind::Picture},
};

// Matched with case, so {Page} is refused where {page} is accepted.
const QStringList kPlaceholders = {QStringLiteral("page"),  QStringLiteral("pages"),
                                   QStringLiteral("date"),  QStringLiteral("time"),
                                   QStringLiteral("count"), QStringLiteral("group")};

const QStringList kBox = {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("w"),
                          QStringLiteral("h")};

// Templates are a few kilobytes; a file this large is another kind of file.
constexpr qint64 kLargestTemplate = 1024 * 1024;
constexpr int kLongestQuotedWord = 40;

// A word of a damaged file can be any length; the message quotes only its beginning.
QString quoted(const QString& word)
{
    return QLatin1Char('"') +
           (word.size() > kLongestQuotedWord ? word.left(kLongestQuotedWord) + QStringLiteral("...")
                                             : word) +
           QLatin1Char('"');
}

bool isSubBand(ReportBand::Kind kind)
{
    return kind == ReportBand::Kind::SubHeader || kind == ReportBand::Kind::SubDetail ||
           kind == ReportBand::Kind::SubFooter;
}

} // namespace

ReportTemplate TemplateParser::parseFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Rapportskabelonen %1 kan ikke åbnes: %2")
                              .arg(QFileInfo(path).fileName(), file.errorString()));
    const QString name = QFileInfo(path).fileName();
    // Tested before readAll, so that a huge file is refused without being loaded into memory.
    if (file.size() > kLargestTemplate)
        throw ReportError(QStringLiteral("Rapportskabelonen %1 er for stor til at være en "
                                         "rapportskabelon (over %2 MB).")
                              .arg(name)
                              .arg(kLargestTemplate / (1024 * 1024)));
    const QByteArray bytes = file.readAll();
    if (bytes.contains('\0'))
        throw ReportError(QStringLiteral("Rapportskabelonen %1 er ikke en tekstfil.").arg(name));
    // parse knows only the file's name, not its folder, so it leaves picture names as written and
    // they are made absolute here. A template in /reports with file=logo.png gets
    // /reports/logo.png; a path that is already absolute stays as it is.
    ReportTemplate result = parse(QString::fromUtf8(bytes), name);
    // Picture files are named relative to the template's own folder.
    for (ReportBand& band : result.bands)
        for (ReportElement& e : band.elements)
            if (!e.file.isEmpty())
                e.file = QFileInfo(path).dir().absoluteFilePath(e.file);
    return result;
}

ReportTemplate TemplateParser::parse(const QString& text, const QString& fileName)
{
    TemplateParser parser(fileName);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        // Counted before parsing, and for blank and comment lines too, so that messages and
        // ReportElement::line give the number an editor shows.
        ++parser.m_line;
        // Trimming also drops the carriage return that CRLF line ends leave after the split.
        parser.parseLine(line.trimmed());
    }
    parser.finish();
    return parser.m_template;
}

void TemplateParser::parseLine(const QString& line)
{
    if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
        return;
    bool ok = true;
    QStringList tokens = tokenize(line, &ok);
    if (!ok)
        fail(QStringLiteral("et citationstegn (\") mangler sin afslutning"));
    // A trimmed line that is not empty gives at least one token, so there is a first one to take.
    // The tokens left over are the attributes.
    const QString keyword = tokens.takeFirst().toLower();
    if (keyword == QLatin1String("report")) {
        readReport(attributes(tokens, {QStringLiteral("title"), QStringLiteral("pipeline"),
                                       QStringLiteral("font"), QStringLiteral("size")}));
    } else if (keyword == QLatin1String("page")) {
        readPage(attributes(tokens, {QStringLiteral("width"), QStringLiteral("height"),
                                     QStringLiteral("top"), QStringLiteral("bottom"),
                                     QStringLiteral("left"), QStringLiteral("right")}));
    } else if (keyword == QLatin1String("band")) {
        if (tokens.isEmpty())
            fail(QStringLiteral("båndets art mangler"));
        // The kind stands alone without a name, so it must come off before attributes sees the
        // rest; there it would be refused as an unknown attribute.
        const QString kind = tokens.takeFirst().toLower();
        readBand(attributes(tokens, {QStringLiteral("height"), QStringLiteral("pipeline"),
                                     QStringLiteral("group"), QStringLiteral("newpage"),
                                     QStringLiteral("repeat")}),
                 kind);
    } else if (kElementKinds.contains(keyword)) {
        // One list serves all element kinds. Note that "w" is the width of the box, while "width"
        // is the width of the pen.
        readElement(
            keyword,
            attributes(tokens,
                       kBox + QStringList{QStringLiteral("text"), QStringLiteral("pipeline"),
                                          QStringLiteral("field"), QStringLiteral("format"),
                                          QStringLiteral("file"), QStringLiteral("font"),
                                          QStringLiteral("size"), QStringLiteral("bold"),
                                          QStringLiteral("italic"), QStringLiteral("align"),
                                          QStringLiteral("color"), QStringLiteral("width"),
                                          QStringLiteral("empty"), QStringLiteral("continued")}));
    } else {
        fail(QStringLiteral("ukendt ord %1").arg(quoted(keyword)));
    }
}

// For example, text text="Side {page}" x=5 gives the three tokens text, text=Side {page} and x=5.
// Quotes may open in the middle of a word and are themselves dropped. When the line ends inside a
// quote, ok becomes false and the tokens are not to be used.
QStringList TemplateParser::tokenize(const QString& line, bool* ok)
{
    // Words separated by blanks; a "quoted part" may hold blanks, \" is a quote inside it.
    QStringList tokens;
    QString current;
    bool quoted = false;
    // Remembers that a quote was opened, so that a lone "" still counts as a token although
    // current is empty.
    bool any = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            // Only a backslash directly before a quote is special; any other backslash is kept as
            // an ordinary character.
            if (c == QLatin1Char('\\') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"'))
                current += line.at(++i);
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                current += c;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            any = true;
        } else if (c.isSpace()) {
            if (any || !current.isEmpty())
                tokens.append(current);
            current.clear();
            any = false;
        } else {
            current += c;
        }
    }
    // The last word has no blank after it to close it, so it is added here.
    if (any || !current.isEmpty())
        tokens.append(current);
    *ok = !quoted;
    return tokens;
}

// Splits name=value tokens and refuses names outside the allowed list, so a misspelt attribute is
// reported instead of ignored. Names are lowered, values keep their case. A name given twice keeps
// its last value.
TemplateParser::Attributes TemplateParser::attributes(const QStringList& tokens,
                                                      const QStringList& allowed) const
{
    Attributes result;
    for (const QString& token : tokens) {
        // Only the first equals sign divides: text=a=b gives the value a=b. A bare name such as
        // bold gets the value "yes".
        const int equals = token.indexOf(QLatin1Char('='));
        const QString name = (equals < 0 ? token : token.left(equals)).toLower();
        if (!allowed.contains(name))
            fail(QStringLiteral("ukendt egenskab %1").arg(quoted(name)));
        result.insert(name, equals < 0 ? QStringLiteral("yes") : token.mid(equals + 1));
    }
    return result;
}

// An attribute left out keeps the value the template already has, at first the default from
// ReportTemplate; only the title falls back to empty. Elements read earlier keep the font they
// were given then.
void TemplateParser::readReport(const Attributes& a)
{
    m_sawReport = true;
    m_template.title = a.value(QStringLiteral("title"));
    m_template.pipeline = a.value(QStringLiteral("pipeline"), m_template.pipeline);
    m_template.fontFamily = a.value(QStringLiteral("font"), m_template.fontFamily);
    m_template.fontSize = number(a, QStringLiteral("size"), m_template.fontSize);
}

void TemplateParser::readPage(const Attributes& a)
{
    m_template.pageWidth = number(a, QStringLiteral("width"), m_template.pageWidth);
    m_template.pageHeight = number(a, QStringLiteral("height"), m_template.pageHeight);
    m_template.marginTop = number(a, QStringLiteral("top"), m_template.marginTop);
    m_template.marginBottom = number(a, QStringLiteral("bottom"), m_template.marginBottom);
    m_template.marginLeft = number(a, QStringLiteral("left"), m_template.marginLeft);
    m_template.marginRight = number(a, QStringLiteral("right"), m_template.marginRight);
    // Checked once all six values are in, since a margin is only too large in relation to the
    // page. With the defaults, 210 less 20 and 10 leaves 180 mm to print on.
    if (m_template.printableWidth() <= 0 || m_template.printableHeight() <= 0)
        fail(QStringLiteral("margenerne er større end siden"));
}

void TemplateParser::readBand(const Attributes& a, const QString& kindName)
{
    if (!kBandKinds.contains(kindName))
        fail(QStringLiteral("ukendt bånd %1").arg(quoted(kindName)));
    ReportBand band;
    band.kind = kBandKinds.value(kindName);
    // ReportTemplate::band returns the first band of a kind, so a second one would never be found
    // that way. Sub bands may repeat because a report can have several detail sources.
    if (!isSubBand(band.kind) && m_template.band(band.kind))
        fail(QStringLiteral("båndet \"%1\" findes allerede").arg(kindName));
    // number refuses negative input, so -1 can only mean that the height was left out. A height of
    // 0 is valid.
    band.height = number(a, QStringLiteral("height"), -1);
    if (band.height < 0)
        fail(QStringLiteral("båndet mangler sin højde (height=)"));
    band.pipeline = a.value(QStringLiteral("pipeline"));
    if (isSubBand(band.kind) && band.pipeline.isEmpty())
        fail(QStringLiteral("båndet mangler sin datakilde (pipeline=)"));
    band.groupField = a.value(QStringLiteral("group"));
    if (band.kind == ReportBand::Kind::GroupHeader && band.groupField.isEmpty())
        fail(QStringLiteral("gruppebåndet mangler sit felt (group=)"));
    // Only "yes", in any case, or the bare name turns these two flags on.
    band.newPage = a.value(QStringLiteral("newpage")).toLower() == QLatin1String("yes");
    band.repeat = a.value(QStringLiteral("repeat")).toLower() == QLatin1String("yes");
    m_template.bands.append(band);
}

void TemplateParser::readElement(const QString& keyword, const Attributes& a)
{
    // There must be a band to add to; last() at the end of this function requires a list that is
    // not empty.
    if (m_template.bands.isEmpty())
        fail(QStringLiteral("\"%1\" står før det første bånd").arg(keyword));
    ReportElement e;
    e.kind = kElementKinds.value(keyword);
    e.line = m_line;
    e.x = number(a, QStringLiteral("x"), 0);
    e.y = number(a, QStringLiteral("y"), 0);
    e.width = number(a, QStringLiteral("w"), 0);
    e.height = number(a, QStringLiteral("h"), 0);
    e.text = a.value(QStringLiteral("text"));
    e.pipeline = a.value(QStringLiteral("pipeline"));
    e.field = a.value(QStringLiteral("field"));
    e.format = a.value(QStringLiteral("format"));
    e.file = a.value(QStringLiteral("file"));
    e.empty = a.value(QStringLiteral("empty"));
    e.continued = a.value(QStringLiteral("continued"));
    // The template's font is copied into the element now, so whoever prints it need not look it up
    // again.
    e.fontFamily = a.value(QStringLiteral("font"), m_template.fontFamily);
    e.fontSize = number(a, QStringLiteral("size"), m_template.fontSize);
    e.bold = a.contains(QStringLiteral("bold"));
    e.italic = a.contains(QStringLiteral("italic"));
    e.lineWidth = number(a, QStringLiteral("width"), e.lineWidth);
    e.color = color(a.value(QStringLiteral("color"), QStringLiteral("#000000")));
    const QString align = a.value(QStringLiteral("align"), QStringLiteral("left")).toLower();
    if (align == QLatin1String("right"))
        e.alignment = Qt::AlignRight;
    else if (align == QLatin1String("center"))
        e.alignment = Qt::AlignHCenter;
    else if (align != QLatin1String("left"))
        fail(QStringLiteral("ukendt justering %1").arg(quoted(align)));
    // A picture comes either from a file beside the template or from a column, so it needs a field
    // only when no file is named.
    const bool needsField = e.kind == ReportElement::Kind::Field ||
                            e.kind == ReportElement::Kind::Check ||
                            (e.kind == ReportElement::Kind::Picture && e.file.isEmpty());
    if (needsField && e.field.isEmpty())
        fail(QStringLiteral("\"%1\" mangler sit felt (field=)").arg(keyword));
    checkPlaceholders(e.text);
    m_template.bands.last().elements.append(e);
}

// Returns the fallback unchecked when the attribute is missing, which lets readBand pass -1. The
// conversion ignores the user's locale: 2.5 is read, while 2,5 is refused even on a Danish system.
double TemplateParser::number(const Attributes& a, const QString& name, double fallback) const
{
    if (!a.contains(name))
        return fallback;
    bool ok = false;
    const double value = a.value(name).toDouble(&ok);
    if (!ok || value < 0)
        fail(QStringLiteral("\"%1\" skal være et tal, ikke \"%2\"").arg(name, a.value(name)));
    return value;
}

// Takes what QColor understands, such as red or #ff0000.
QColor TemplateParser::color(const QString& text) const
{
    const QColor c = QColor::fromString(text);
    if (!c.isValid())
        fail(QStringLiteral("ukendt farve %1").arg(quoted(text)));
    return c;
}

void TemplateParser::checkPlaceholders(const QString& text) const
{
    // The pattern stops at the first closing brace, so "Side {page} af {pages}" gives page and
    // pages, not one long match. Empty braces give an empty name and are refused; an opening brace
    // that is never closed is plain text.
    static const QRegularExpression placeholder(QStringLiteral("\\{([^}]*)\\}"));
    for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (!kPlaceholders.contains(name))
            fail(QStringLiteral("ukendt felt {%1} i teksten").arg(name));
    }
}

void TemplateParser::finish()
{
    if (!m_sawReport) {
        // After the last line the counter stands at the end of the file; a missing report line is
        // better shown at the top.
        m_line = 1;
        fail(QStringLiteral("linjen \"report\" mangler"));
    }
}

// Never returns, so callers go on without a check of their own. The reason is filled in last
// because a percent sign and digit in it would otherwise be taken as a place for the next
// argument.
void TemplateParser::fail(const QString& reason) const
{
    throw ReportError(QStringLiteral("Rapportskabelonen %1 kan ikke læses.\n\nLinje %2: %3")
                          .arg(m_fileName)
                          .arg(m_line)
                          .arg(reason));
}

} // namespace mandrol
