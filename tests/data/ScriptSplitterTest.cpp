/*
 * Feeds script lines, raw bytes and oversized input to ScriptSplitter and compares what comes back
 * with tables of expected values. The three test functions cover the splitting of lines into
 * statements, the splitting of bytes into lines, and the check that refuses a script. Each takes
 * its rows from the function of the same name ending in _data, which Qt runs first. No state is
 * shared between rows, so a new case is just a new row.
 */
#include "common/TestRunner.h"

#include "data/ScriptSplitter.h"

#include <QTest>

using mandrol::ScriptSplitter;
using mandrol::ScriptStatement;

class ScriptSplitterTest : public QObject
{
    Q_OBJECT

private slots:
    void splitsStatements_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int>>("linesConsumed");

        // The break before a lone & stays in the text, so the statement ends in a line break.
        // Indentation is trimmed line by line.
        QTest::newRow("several lines joined")
            << QStringList{"CREATE TABLE T (", "  A INTEGER", ")", "&"}
            << QStringList{"CREATE TABLE T (\nA INTEGER\n)\n"} << QList<int>{4};
        // With & on the last line itself, no break follows "SET A = 1".
        QTest::newRow("last line ends in &") << QStringList{"UPDATE T", "  SET A = 1&"}
                                             << QStringList{"UPDATE T\nSET A = 1"} << QList<int>{2};
        QTest::newRow("& in the middle ends the line's statement")
            << QStringList{"DELETE FROM T & WHERE A = 1", "DELETE FROM U&"}
            << QStringList{"DELETE FROM T  WHERE A = 1", "DELETE FROM U"} << QList<int>{1, 2};
        // Quotes give no protection: the & is dropped from the literal and the statement still
        // ends with that line.
        QTest::newRow("& inside a quoted text")
            << QStringList{"INSERT INTO T VALUES ('A & B')", "SELECT 1 FROM RDB$DATABASE&"}
            << QStringList{"INSERT INTO T VALUES ('A  B')", "SELECT 1 FROM RDB$DATABASE"}
            << QList<int>{1, 2};
        QTest::newRow("blank lines start the next statement")
            << QStringList{"A&", "", "   ", "B", "&"} << QStringList{"A", "\n\nB\n"}
            << QList<int>{1, 5};
        QTest::newRow("blanks and control characters trimmed")
            << QStringList{"\t  SELECT 1 \x01", "\tFROM RDB$DATABASE&\r"}
            << QStringList{"SELECT 1\nFROM RDB$DATABASE"} << QList<int>{2};
        QTest::newRow("a terminator line alone is no statement")
            << QStringList{"A", "&", "&", "  & ", "B&"} << QStringList{"A\n", "B"}
            << QList<int>{2, 5};
        QTest::newRow("lines after the last & run as a last statement")
            << QStringList{"A", "&", "B", "C"} << QStringList{"A\n", "B\nC"} << QList<int>{2, 4};
        // The count stays at 2 although the script has four lines.
        QTest::newRow("blank lines after the last & are ignored")
            << QStringList{"A", "&", "", " \t "} << QStringList{"A\n"} << QList<int>{2};
        QTest::newRow("no lines") << QStringList{} << QStringList{} << QList<int>{};
    }

    void splitsStatements()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, linesConsumed);

        const QList<ScriptStatement> statements = ScriptSplitter::split(lines);
        QStringList actualTexts;
        QList<int> actualConsumed;
        for (const ScriptStatement& statement : statements) {
            actualTexts.append(statement.text);
            actualConsumed.append(statement.linesConsumed);
        }
        QCOMPARE(actualTexts, texts);
        QCOMPARE(actualConsumed, linesConsumed);
    }

    void splitsLines_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QStringList>("lines");

        // CR LF is one break, and the final break adds no empty line at the end.
        QTest::newRow("CR LF") << QByteArray("A\r\n\r\nB\r\n") << QStringList{"A", "", "B"};
        QTest::newRow("LF") << QByteArray("A\n\nB\n") << QStringList{"A", "", "B"};
        QTest::newRow("CR") << QByteArray("A\r\rB\r") << QStringList{"A", "", "B"};
        QTest::newRow("mixed, no final break")
            << QByteArray("A\r\nB\nC\rD") << QStringList{"A", "B", "C", "D"};
        QTest::newRow("UTF-8") << QByteArray("-- Århus Ø\n") << QStringList{"-- Århus Ø"};
        // 0xC5 followed by "r" is not valid UTF-8, so the bytes have to be read as Windows-1252
        // instead.
        QTest::newRow("Windows-1252")
            << QByteArray("-- \xC5rhus \xD8\r\n") << QStringList{"-- Århus Ø"};
        QTest::newRow("empty") << QByteArray() << QStringList{};
    }

    void splitsLines()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QStringList, lines);
        QCOMPARE(ScriptSplitter::splitLines(contents), lines);
    }

    void checksLimits_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("refused");

        const QByteArray longestLine(ScriptSplitter::kLongestLine, 'x');
        QTest::newRow("ordinary script")
            << QByteArray("SELECT 1 FROM RDB$DATABASE\r\n&\r\n") << false;
        QTest::newRow("longest line") << longestLine + "\n&\n" << false;
        // One character over the limit, on the second line, so checking the first line alone would
        // not do.
        QTest::newRow("line too long") << "A\n" + longestLine + "x\n&\n" << true;
        QTest::newRow("last line too long") << "A\r" + longestLine + "x" << true;
        // Two bytes a copy, rounded up past the limit: a limit of 10 would give 6 copies, 12
        // bytes. The lines are short, so the size alone causes the refusal.
        QTest::newRow("script too large")
            << QByteArray("A\n").repeated(ScriptSplitter::kLargestScript / 2 + 1) << true;
        // The explicit length of 12 is needed because QByteArray would otherwise stop at the zero
        // byte.
        QTest::newRow("not text") << QByteArray("SELECT\0 1\n&\n", 12) << true;
    }

    void checksLimits()
    {
        QFETCH(QByteArray, contents);
        QFETCH(bool, refused);
        // checkLimits answers with something empty when the script is accepted.
        QCOMPARE(!ScriptSplitter::checkLimits(contents).isEmpty(), refused);
    }
};

MANDROL_TEST(ScriptSplitterTest)
#include "ScriptSplitterTest.moc"
