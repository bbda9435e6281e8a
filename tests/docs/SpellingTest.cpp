#include "common/TestRunner.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryFile>
#include <QTest>

namespace
{

const QString Source = QStringLiteral(MANDROL_SOURCE_DIR);

// The folders whose texts the program shows.
const QStringList ProgramFolders = {"data",       "ui",      "shell",  "codetables",
                                    "recordcard", "reports", "import", "enkadrering",
                                    "settings",   "dbopdat", "tools"};

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList filesIn(const QString& folder, const QStringList& patterns)
{
    QStringList files;
    QDirIterator it(folder, patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    files.sort();
    return files;
}

// The words of a text. Names written with capitals inside (DeMars, lblPOSTER, SYSADM) are
// names, not words of the language.
QStringList wordsOf(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("\\p{L}+(?:-\\p{L}+)*"));
    static const QRegularExpression innerCapital(QStringLiteral("^.\\P{Lu}*\\p{Lu}"));
    QStringList words;
    for (const auto& match : word.globalMatch(text)) {
        const QString found = match.captured();
        if (found.size() > 1 && !innerCapital.match(found).hasMatch())
            words.append(found);
    }
    return words;
}

// A text to check, and where it stands.
struct Text {
    QString where;
    QString text;
};

// The guide's prose: without code, link targets and pictures' file names.
QList<Text> guideTexts()
{
    static const QRegularExpression notProse(
        QStringLiteral("```.*?```|`[^`]*`|\\]\\([^)]*\\)|<[^>]*>"),
        QRegularExpression::DotMatchesEverythingOption);
    QList<Text> texts;
    for (const QString& page :
         filesIn(Source + QStringLiteral("/docs/brugervejledning"), {QStringLiteral("*.md")}))
        texts.append({QDir(Source).relativeFilePath(page), readText(page).remove(notProse)});
    return texts;
}

// The text literals of the program's sources (comments and #include lines left out), without
// access-key marks and without what is not prose: SQL, paths, markup, formats, options.
QList<Text> programLiterals()
{
    static const QRegularExpression notCode(QStringLiteral("//[^\\n]*|^\\s*#[^\\n]*"),
                                            QRegularExpression::MultilineOption);
    static const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\\\n]|\\\\.)*)\""));
    static const QRegularExpression escape(QStringLiteral("\\\\[rnt\"]"));
    static const QRegularExpression sql(QStringLiteral("\\b(select|from|where|join|order by)\\b"));
    static const QRegularExpression notProse(
        QStringLiteral("\\S*[/<>=_\\\\*:;]\\S*|--\\S+|\\S+\\.\\S+"));
    QList<Text> texts;
    for (const QString& folder : ProgramFolders) {
        for (const QString& file :
             filesIn(Source + u'/' + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")})) {
            const QString code = readText(file).remove(notCode);
            for (const auto& match : literal.globalMatch(code)) {
                QString text = match.captured(1).replace(escape, QStringLiteral(" "));
                if (!sql.match(text).hasMatch())
                    texts.append(
                        {QDir(Source).relativeFilePath(file), text.remove(u'&').remove(notProse)});
            }
        }
    }
    return texts;
}

// The menu's names and descriptions of the programs.
QList<Text> desktopEntryTexts()
{
    static const QRegularExpression shown(
        QStringLiteral("(?m)^(?:Name|GenericName|Comment)=(.*)$"));
    QList<Text> texts;
    for (const QString& entry :
         filesIn(Source + QStringLiteral("/packaging"), {QStringLiteral("*.desktop")}))
        for (const auto& match : shown.globalMatch(readText(entry)))
            texts.append({QDir(Source).relativeFilePath(entry), match.captured(1)});
    return texts;
}

// The words that the Danish dictionary with the domain's word list does not know, or that the
// word list forbids.
QSet<QString> unknownWords(const QSet<QString>& words, QString* problem)
{
    QTemporaryFile wordList;
    if (!wordList.open()) {
        *problem = QStringLiteral("no temporary file for the word list");
        return {};
    }
    static const QRegularExpression comment(QStringLiteral("#[^\\n]*"));
    QSet<QString> forbidden;
    for (const QString& line : readText(Source + QStringLiteral("/tests/docs/ordliste.txt"))
                                   .remove(comment)
                                   .split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u'*'))
            forbidden.insert(line.mid(1).trimmed());
        else
            wordList.write(line.toUtf8() + '\n');
    }
    wordList.close();

    QProcess hunspell;
    hunspell.start(QStringLiteral("hunspell"),
                   {QStringLiteral("-d"), QStringLiteral("da_DK"), QStringLiteral("-i"),
                    QStringLiteral("UTF-8"), QStringLiteral("-p"), wordList.fileName(),
                    QStringLiteral("-l")});
    if (!hunspell.waitForStarted()) {
        *problem = QStringLiteral("hunspell cannot be started: scripts/setup installs it");
        return {};
    }
    hunspell.write(QStringList(words.begin(), words.end()).join(u'\n').toUtf8() + '\n');
    hunspell.closeWriteChannel();
    hunspell.waitForFinished();
    const QString errors = QString::fromUtf8(hunspell.readAllStandardError());
    if (hunspell.exitCode() != 0 || errors.contains(QStringLiteral("Can't open"))) {
        *problem = QStringLiteral("hunspell-da is missing (scripts/setup installs it): ") + errors;
        return {};
    }
    const QStringList unknown =
        QString::fromUtf8(hunspell.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    return QSet<QString>(unknown.begin(), unknown.end()) + (forbidden & words);
}

QSet<QString> allWords(const QList<Text>& texts)
{
    QSet<QString> words;
    for (const Text& text : texts)
        for (const QString& word : wordsOf(text.text))
            words.insert(word);
    return words;
}

// A literal is a text for the user when most of its words are Danish; markup, SQL, file
// names and formats are not.
bool isDanishText(const QStringList& words, const QSet<QString>& unknown)
{
    if (words.size() < 2)
        return false;
    const auto known = std::count_if(words.begin(), words.end(), [&unknown](const QString& word) {
        return !unknown.contains(word);
    });
    return known * 2 >= words.size();
}

} // namespace

// The Danish spelling of the guide, the program's own texts and its menu entries, checked with
// hunspell-da and the word list tests/docs/ordliste.txt (the domain's own words and the
// established texts of the program).
class SpellingTest : public QObject
{
    Q_OBJECT

private slots:
    void textsAreSpelledRight_data()
    {
        QTest::addColumn<bool>("program");
        QTest::newRow("guide") << false;
        QTest::newRow("program texts") << true;
    }

    void textsAreSpelledRight()
    {
        QFETCH(bool, program);
        const QList<Text> texts = program ? programLiterals() + desktopEntryTexts() : guideTexts();
        QVERIFY(!texts.isEmpty());
        QString problem;
        const QSet<QString> unknown = unknownWords(allWords(texts), &problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));

        QMap<QString, QString> misspelt; // word, where it stands
        for (const Text& text : texts) {
            const QStringList words = wordsOf(text.text);
            if (program && !isDanishText(words, unknown))
                continue;
            for (const QString& word : words)
                if (unknown.contains(word) && !misspelt.contains(word))
                    misspelt.insert(word, program ? text.where + QStringLiteral(": ") +
                                                        text.text.simplified()
                                                  : text.where);
        }
        QStringList report;
        for (auto it = misspelt.cbegin(); it != misspelt.cend(); ++it)
            report.append(it.key() + QStringLiteral("  (") + it.value() + u')');
        QVERIFY2(report.isEmpty(), qPrintable(QStringLiteral("\n") + report.join(u'\n')));
    }
};

MANDROL_TEST(SpellingTest)
#include "SpellingTest.moc"
