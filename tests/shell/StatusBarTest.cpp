/*
 * Checks the texts of the main window's status bar in two ways. Dates and memory figures go
 * through the formatting functions with fixed input, so the exact text is known. The last test
 * fills a real bar with refresh() and can check only the form of its panels, since time and memory
 * differ from run to run.
 */
#include "common/TestRunner.h"

#include "shell/MainStatusBar.h"
#include "shell/MemoryFigures.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTest>

using namespace mandrol;

class StatusBarTest : public QObject
{
    Q_OBJECT

private slots:
    void dateInDanishUpperCase_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("tuesday") << QDate(2026, 12, 15) << "TIR 15 DEC 2026";
        // The day is padded to two digits, 4 becoming 04, and the Ø must survive the change to
        // upper case.
        QTest::newRow("two-digit day, Danish month") << QDate(2025, 5, 4) << "SØN 04 MAJ 2025";
        QTest::newRow("Danish day") << QDate(2025, 10, 2) << "TOR 02 OKT 2025";
    }

    void dateInDanishUpperCase()
    {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(MainStatusBar::dateText(date), text);
    }

    void memoryFiguresWithThousandsSeparators_data()
    {
        QTest::addColumn<qint64>("used");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("virtualSize");
        QTest::addColumn<QString>("text");
        // The first figure is in KB and the other two in MB. Dots group the thousands: 1234567
        // becomes 1.234.567.
        QTest::newRow("large") << qint64(1234567) << qint64(15890) << qint64(512)
                               << "Log:1.234.567KB Fys:15.890MB Vir:512MB";
        // A zero leaves its number out but keeps label and unit, so "Log:KB" stands for an unknown
        // figure.
        QTest::newRow("zero shows nothing")
            << qint64(0) << qint64(0) << qint64(0) << "Log:KB Fys:MB Vir:MB";
    }

    void memoryFiguresWithThousandsSeparators()
    {
        QFETCH(qint64, used);
        QFETCH(qint64, total);
        QFETCH(qint64, virtualSize);
        QFETCH(QString, text);
        // The extra parentheses keep the macro from splitting its arguments at the commas inside
        // the braces.
        QCOMPARE((MemoryFigures{used, total, virtualSize}.text()), text);
    }

    void panelsShowWhatThisMachineTells()
    {
        MainStatusBar bar;
        bar.refresh();
        const MemoryFigures memory = MemoryFigures::current();
        QVERIFY(memory.totalPhysicalMb > 0);
        QVERIFY(memory.usedPhysicalKb > 0);
        QVERIFY(memory.processVirtualMb > 0);
        // Each figure needs at least one digit or dot, so a panel with a left-out zero would not
        // match.
        QVERIFY(QRegularExpression(QStringLiteral("^Log:[\\d.]+KB Fys:[\\d.]+MB Vir:[\\d.]+MB$"))
                    .match(bar.panel(MainStatusBar::Memory)->text())
                    .hasMatch());
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"))
                    .match(bar.panel(MainStatusBar::Time)->text())
                    .hasMatch());
        // The offscreen platform cannot tell the lock keys' state.
        QVERIFY(bar.panel(MainStatusBar::Caps)->text().isEmpty());
        QVERIFY(bar.panel(MainStatusBar::Num)->text().isEmpty());
    }
};

MANDROL_TEST(StatusBarTest)
#include "StatusBarTest.moc"
