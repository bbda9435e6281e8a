#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace mandrol
{

class Dataset;

struct PostalCodeLine {
    QString code;
    QString town;
};

// Replaces every postal code with the lines of a tab-separated text file (such as the postal
// service's list): the first line is a heading; the code is the text before the first TAB, the
// town the text after it up to the next TAB or the line's end. The old
// codes are deleted before the file is chosen, but come back when the user cancels the file
// dialog or the file cannot be read or is refused (empty, binary, too large). Everything goes into
// the shared transaction, under the job's lock (JobLock), and is committed when the import ends.
class PostalCodeImport
{
public:
    explicit PostalCodeImport(Dataset& postnumre);

    void run(QWidget* parent);

    // The lines to import, in the file's order: the heading skipped, lines without a code
    // skipped, the first line for a code winning. Codes and towns are not yet cut to width.
    static QList<PostalCodeLine> readLines(const QString& text);

private:
    // False after telling why, when another workstation is importing.
    bool takeJobLock(QWidget* parent);
    // True when the file's codes were imported; false after telling why not.
    bool importFromFile(QWidget* parent);
    bool deleteAll();
    void restoreOldCodes();
    // False after telling why: a file that cannot be read, or is empty, binary or too large.
    bool readFile(const QString& path, QString& text);
    static bool refuseFile(const QString& reason);
    bool importLines(const QList<PostalCodeLine>& lines);
    void reopen();

    Dataset& m_postnumre;
};

} // namespace mandrol
