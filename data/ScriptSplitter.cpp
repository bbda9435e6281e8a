/*
 * Turns the raw bytes of an update script into separate SQL statements. The caller runs
 * checkLimits() on the bytes first, then splitLines() decodes them and split() gathers lines up to
 * each "&". The last two do not repeat the checks, so a script broken off in the middle would
 * still be split.
 */
#include "data/ScriptSplitter.h"

#include "data/TextDecoding.h"

#include <algorithm>

namespace mandrol
{

namespace
{

QString trimBlanksAndControls(const QString& line)
{
    qsizetype start = 0;
    qsizetype end = line.size();
    // Everything up to U+0020 goes, control characters included; a no-break space (U+00A0) stays.
    while (start < end && line.at(start).unicode() <= 0x20)
        ++start;
    while (end > start && line.at(end - 1).unicode() <= 0x20)
        --end;
    return line.mid(start, end - start);
}

bool isBlank(const QString& text)
{
    return trimBlanksAndControls(text).isEmpty();
}

} // namespace

QStringList ScriptSplitter::splitLines(const QByteArray& contents)
{
    QString text = decodeUtf8OrWindows1252(contents);
    // CR LF must be replaced before the single CR, or each Windows line break would become two and
    // the line counts would be wrong.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the final line break ends the last line, it starts none
    return lines;
}

QString ScriptSplitter::checkLimits(const QByteArray& contents)
{
    if (contents.size() > kLargestScript)
        return QStringLiteral("Filen er for stor til at være en opdateringsfil (over %1 MB).")
            .arg(kLargestScript / (1024 * 1024));
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i <= contents.size(); ++i) {
        // The end of the contents also closes a line, so a last line without a break is measured
        // too. Lengths are in bytes, before decoding.
        if (i == contents.size() || contents.at(i) == '\n' || contents.at(i) == '\r') {
            if (i - lineStart > kLongestLine)
                return QStringLiteral("Filen har en linje, der er for lang til at være en "
                                      "opdateringsfil (over %1 tegn).")
                    .arg(kLongestLine);
            lineStart = i + 1;
        }
    }
    if (contents.contains('\0'))
        return QStringLiteral("Filen er ikke en tekstfil og kan ikke være en opdateringsfil.");
    const QByteArray content = contents.trimmed();
    if (content.isEmpty())
        return QStringLiteral("Filen er tom.");
    // A copy broken off ends inside a statement; running its first part would apply half of it.
    const qsizetype lastLine = std::max(content.lastIndexOf('\n'), content.lastIndexOf('\r')) + 1;
    // Without a line break both searches give -1, so lastLine is 0 and the whole content is the
    // last line. Trimming first keeps blank lines at the end from being taken for it.
    if (!content.mid(lastLine).contains('&'))
        return QStringLiteral("Filen slutter midt i en sætning (den sidste linje har intet \"&\"); "
                              "den er måske ikke kopieret helt.");
    return {};
}

QList<ScriptStatement> ScriptSplitter::split(const QStringList& lines)
{
    QList<ScriptStatement> statements;
    QStringList current;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        QString cleaned = trimBlanksAndControls(line);
        cleaned.remove(QLatin1Char('&'));
        current.append(cleaned);
        // The last line ends a statement even without "&". The lines "A", "B&", "", "C" give "A"
        // and "B" as one statement with count 2, then an empty line and "C" with count 4.
        const bool ends = line.contains(QLatin1Char('&')) || i == lines.size() - 1;
        if (!ends)
            continue;
        const QString text = current.join(QLatin1Char('\n'));
        // The count is the position in the whole script, not the statement's own length, so
        // skipped blank lines are included in the next statement's count.
        if (!isBlank(text))
            statements.append({text, i + 1});
        current.clear();
    }
    return statements;
}

} // namespace mandrol
