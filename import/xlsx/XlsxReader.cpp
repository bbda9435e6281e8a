/*
 * Turns the first sheet of a zipped XML workbook into a cell table. read() finds the workbook
 * part, loads the shared strings when there are any, follows the first sheet's relationship to its
 * part and reads that row by row. The strings must be loaded before the sheet, because cells refer
 * to them by index. The nested readers pass one XML stream along, and each must stop at the end
 * tag of its own element so that its caller can go on with the next sibling.
 */
#include "import/xlsx/XlsxReader.h"

#include "import/WorkbookError.h"
#include "import/xlsx/XlsxPackage.h"

#include <QXmlStreamReader>
#include <optional>

namespace mandrol::xlsx
{

namespace
{

// The last cell of a worksheet is XFD1048576: X, F and D are 24, 6 and 4, and (24 * 26 + 6) * 26 +
// 4 = 16384.
constexpr int kMaxRow = 1048576;
constexpr int kMaxColumn = 16384;

WorkbookError damaged(const QString& what)
{
    return WorkbookError(QStringLiteral("Filen er beskadiget: %1").arg(what));
}

// Called after a reading loop, since the stream also ends at an XML error and the loop alone
// cannot tell that from a complete part.
void checkXml(const QXmlStreamReader& xml, const QString& part)
{
    if (xml.hasError())
        throw damaged(QStringLiteral("delen \"%1\" er ikke gyldig XML.").arg(part));
}

// The relationship targets of a .rels part by their Id.
QHash<QString, QString> relationships(const QByteArray& rels, const QString& part)
{
    QHash<QString, QString> targets;
    QXmlStreamReader xml(rels);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"Relationship")
            targets.insert(xml.attributes().value(QLatin1String("Id")).toString(),
                           xml.attributes().value(QLatin1String("Target")).toString());
    }
    checkXml(xml, part);
    return targets;
}

// A target relative to the folder of the part that names it, or absolute from the root.
QString resolve(const QString& folder, const QString& target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    return folder + target;
}

// "B12" as row 12, column 2; nothing for a reference outside a worksheet.
std::optional<std::pair<int, int>> cellReference(QStringView reference)
{
    // The letters are digits in base 26 without a zero: "AA10" gives 1, then 1 * 26 + 1 = 27, with
    // row 10. At most three letters are taken, which keeps the column from overflowing; a fourth
    // stays in the number and makes toInt fail.
    qsizetype i = 0;
    int column = 0;
    for (; i < reference.size() && reference[i].isLetter() && i < 3; ++i)
        column = column * 26 + (reference[i].toUpper().unicode() - u'A' + 1);
    bool ok = false;
    const int row = reference.sliced(i).toInt(&ok);
    if (i == 0 || !ok || row < 1 || row > kMaxRow || column < 1 || column > kMaxColumn)
        return std::nullopt;
    return std::pair{row, column};
}

// The text of an element and of every text element inside it (rich text runs), without the
// phonetic guides.
QString richText(QXmlStreamReader& xml)
{
    QString text;
    // Counts the open elements, starting with the one the caller has just entered. Text and
    // phonetic elements are consumed with their end tags and so leave the count alone. At zero the
    // stream stands on the caller's own end tag.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"t")
                text += xml.readElementText();
            else if (xml.name() == u"rPh")
                xml.skipCurrentElement();
            else
                ++depth;
        } else if (xml.isEndElement()) {
            --depth;
        }
    }
    return text;
}

} // namespace

CellTable XlsxReader::read(const QByteArray& fileBytes)
{
    const XlsxPackage package(fileBytes);
    XlsxReader reader(package);
    const QString workbook = reader.workbookPath();
    // Keeps the trailing slash: "xl/workbook.xml" gives "xl/". A path without a slash gives an
    // empty folder, as lastIndexOf is then -1.
    const QString folder = workbook.left(workbook.lastIndexOf(QLatin1Char('/')) + 1);
    if (package.contains(folder + QStringLiteral("sharedStrings.xml")))
        reader.readSharedStrings(folder + QStringLiteral("sharedStrings.xml"));
    reader.readSheet(reader.firstSheetPath(workbook));
    // A member is not moved implicitly on return, so without std::move the whole table would be
    // copied.
    return std::move(reader.m_cells);
}

// Falls back to the usual path when the package has no root relationships or none of them ends in
// workbook.xml.
QString XlsxReader::workbookPath() const
{
    const QString rels = QStringLiteral("_rels/.rels");
    if (m_package.contains(rels)) {
        for (const QString& target : relationships(m_package.part(rels), rels))
            if (target.endsWith(QStringLiteral("workbook.xml"), Qt::CaseInsensitive))
                return resolve({}, target);
    }
    return QStringLiteral("xl/workbook.xml");
}

QString XlsxReader::firstSheetPath(const QString& workbook) const
{
    QXmlStreamReader xml(m_package.part(workbook));
    QString firstId;
    while (!xml.atEnd() && firstId.isEmpty()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"sheet") {
            // name() leaves out the namespace prefix, so "r:id" matches here whatever the prefix
            // is, while "sheetId" does not.
            for (const QXmlStreamAttribute& attribute : xml.attributes())
                if (attribute.name() == u"id")
                    firstId = attribute.value().toString();
        }
    }
    checkXml(xml, workbook);
    const qsizetype slash = workbook.lastIndexOf(QLatin1Char('/'));
    const QString folder = workbook.left(slash + 1);
    // For "xl/workbook.xml" this is "xl/_rels/workbook.xml.rels".
    const QString relsPath =
        folder + QStringLiteral("_rels/") + workbook.mid(slash + 1) + QStringLiteral(".rels");
    const QString target = relationships(m_package.part(relsPath), relsPath).value(firstId);
    if (firstId.isEmpty() || target.isEmpty())
        throw WorkbookError(QStringLiteral("Projektmappen indeholder intet regneark."));
    return resolve(folder, target);
}

void XlsxReader::readSharedStrings(const QString& path)
{
    QXmlStreamReader xml(m_package.part(path));
    while (!xml.atEnd()) {
        xml.readNext();
        // An item without text is appended too, since the position in the list is the index that
        // cells use.
        if (xml.isStartElement() && xml.name() == u"si")
            m_sharedStrings.append(richText(xml));
    }
    checkXml(xml, path);
}

void XlsxReader::readSheet(const QString& path)
{
    QXmlStreamReader xml(m_package.part(path));
    int row = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != u"row")
            continue;
        // A row without its number follows the one before.
        const QStringView number = xml.attributes().value(QLatin1String("r"));
        // A number that cannot be parsed becomes 0 and is refused by the range check.
        row = number.isEmpty() ? row + 1 : number.toInt();
        if (row < 1 || row > kMaxRow)
            throw damaged(QStringLiteral("en række har et ugyldigt nummer."));
        readRow(xml, row);
    }
    checkXml(xml, path);
}

void XlsxReader::readRow(QXmlStreamReader& xml, int row)
{
    // A cell without a reference stands right after the one before it: following C5 it is column
    // 4, and first in its row it is column 1.
    int column = 0;
    while (xml.readNextStartElement()) {
        if (xml.name() != u"c") {
            // Without the skip the loop would go down into the unknown element and take its
            // children for cells.
            xml.skipCurrentElement();
            continue;
        }
        const QStringView reference = xml.attributes().value(QLatin1String("r"));
        if (reference.isEmpty()) {
            ++column;
        } else {
            const auto cell = cellReference(reference);
            // The row in the reference must agree with the row element, so B7 inside row 6 is
            // treated as damage.
            if (!cell || cell->first != row)
                throw damaged(QStringLiteral("en celle har en ugyldig adresse."));
            column = cell->second;
        }
        // cellReference() has checked the given addresses; this catches a column counted past the
        // last one.
        if (column > kMaxColumn)
            throw damaged(QStringLiteral("en celle har en ugyldig adresse."));
        readCell(xml, row, column);
    }
}

void XlsxReader::readCell(QXmlStreamReader& xml, int row, int column)
{
    const QString type = xml.attributes().value(QLatin1String("t")).toString();
    // Optional, so that an empty formula element is told apart from a cell without a formula.
    std::optional<QString> formula;
    QString value;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"f")
            formula = xml.readElementText();
        else if (xml.name() == u"v")
            value = xml.readElementText();
        else if (xml.name() == u"is")
            value = richText(xml);
        else
            xml.skipCurrentElement();
    }
    if (formula) // a formula shared from another cell carries no text of its own
        m_cells.set(row, column,
                    QLatin1Char('=') + (formula->isEmpty() ? QStringLiteral("?") : *formula));
    else
        m_cells.set(row, column, cellValue(type, value));
}

QString XlsxReader::cellValue(const QString& type, const QString& value) const
{
    // The value is an index into m_sharedStrings. An empty or non-numeric value is refused like an
    // index out of range.
    if (type == u"s") {
        bool ok = false;
        const qsizetype index = value.toLongLong(&ok);
        if (!ok || index < 0 || index >= m_sharedStrings.size())
            throw damaged(QStringLiteral("en celle henviser til en tekst, der ikke findes."));
        return m_sharedStrings[index];
    }
    if (type == u"b")
        return value.isEmpty() ? QString() : CellTable::booleanText(value.trimmed() != u"0");
    // An error value such as #N/A counts as an empty cell.
    if (type == u"e")
        return {};
    if (type == u"inlineStr" || type == u"str" || type == u"d")
        return value;
    // Other types, and cells without a type, are read as numbers with a decimal point whatever the
    // user's locale. An empty or unreadable value gives an empty text, not an error.
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? CellTable::numberText(number) : QString();
}

} // namespace mandrol::xlsx
