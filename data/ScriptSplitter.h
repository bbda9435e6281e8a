#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace mandrol
{

// One statement of an update script and how many of the script's lines it has consumed.
struct ScriptStatement {
    QString text;
    int linesConsumed = 0;
};

// Update scripts: any line that contains "&" ends a statement, every "&" is removed and every
// line is trimmed of blanks and control characters. Lines after the last "&" line form a last
// statement when they hold anything but blanks; a statement of blank lines only is skipped.
class ScriptSplitter
{
public:
    static constexpr qsizetype kLargestScript = 16 * 1024 * 1024;
    static constexpr qsizetype kLongestLine = 64 * 1024;

    // Splits file contents at CR LF, LF or CR; the text is read as UTF-8, else Windows-1252.
    static QStringList splitLines(const QByteArray& contents);
    // A Danish reason why the contents cannot be a real update script (too large, a line too
    // long, binary, empty, or ending inside a statement), or empty when they can.
    static QString checkLimits(const QByteArray& contents);
    static QList<ScriptStatement> split(const QStringList& lines);
};

} // namespace mandrol
