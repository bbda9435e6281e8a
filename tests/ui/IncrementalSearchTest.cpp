/*
 * Covers the search on typed text at two levels: matches() judges a single value, and locate()
 * moves a dataset to the first row whose value matches. Text columns match on a prefix regardless
 * of case, while numeric columns must match in full. The locate tests run on real tables, since
 * they also check which row is current afterwards and what happens to a row not yet saved.
 */
#include "common/TestDataModule.h"
#include "common/TestRunner.h"

#include "data/Dataset.h"
#include "data/fb/Statement.h"
#include "ui/IncrementalSearch.h"

#include <QTest>

using namespace mandrol;

class IncrementalSearchTest : public QObject
{
    Q_OBJECT

private slots:
    void matchesByTheRuleOfTheColumn_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<bool>("matches");
        QTest::newRow("prefix") << QVariant("AAB") << "AA" << false << true;
        QTest::newRow("case-blind") << QVariant("AAB") << "aa" << false << true;
        QTest::newRow("danish letters case-blind") << QVariant("ØRÆ") << "øræ" << false << true;
        QTest::newRow("å") << QVariant("Åbyhøj") << "åBY" << false << true;
        QTest::newRow("not a prefix") << QVariant("AAB") << "AB" << false << false;
        // Blanks typed after the text are ignored, so this finds a value that has none. A blank in
        // front counts and prevents the match.
        QTest::newRow("trailing blanks typed") << QVariant("AAB") << "aa  " << false << true;
        QTest::newRow("trailing blanks stored") << QVariant("AB   ") << "AB " << false << true;
        QTest::newRow("leading blank counts") << QVariant("AAB") << " AA" << false << false;
        // Every string starts with the empty one, so this case needs a rule of its own.
        QTest::newRow("empty text") << QVariant("AAB") << "" << false << false;
        QTest::newRow("no value") << QVariant() << "A" << false << false;
        QTest::newRow("number exact") << QVariant(1) << "1" << true << true;
        // With the prefix rule a search for 1 could stop at 12 or 100.
        QTest::newRow("1 does not find 12") << QVariant(12) << "1" << true << false;
        QTest::newRow("1 does not find 100") << QVariant(100) << "1" << true << false;
        // The tolerance for trailing blanks holds for text columns only.
        QTest::newRow("number with blank") << QVariant(1) << "1 " << true << false;
        // An empty text converted to a number gives 0, so comparing as numbers would wrongly find
        // this row.
        QTest::newRow("number empty text") << QVariant(0) << "" << true << false;
    }

    void matchesByTheRuleOfTheColumn()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, search);
        QFETCH(bool, numeric);
        QFETCH(bool, matches);
        QCOMPARE(IncrementalSearch::matches(value, search, numeric), matches);
    }

    void locateFindsTheFirstRowInTheCurrentOrder()
    {
        test::TestDataModule data;
        for (int code : {100, 12, 1})
            fb::Statement(data.transaction(), "INSERT INTO FUNKKODE (FUNKTION, BESKRIVELSE) "
                                              "VALUES (?, ?)")
                .execute({code, QString("Funktion %1").arg(code)});
        Dataset funktioner(data.transaction(), "FUNKKODE");
        funktioner.open();
        // Starts away from the match, since the row with 1 comes first in the dataset's order. The
        // search must therefore also find rows before the current one.
        funktioner.last();
        QVERIFY(IncrementalSearch::locate(funktioner, "FUNKTION", "1"));
        QCOMPARE(funktioner.value("FUNKTION").toInt(), 1);
        QVERIFY(IncrementalSearch::locate(funktioner, "FUNKTION", "12"));
        QCOMPARE(funktioner.value("FUNKTION").toInt(), 12);
        QVERIFY(!IncrementalSearch::locate(funktioner, "FUNKTION", "13"));
        QCOMPARE(funktioner.value("FUNKTION").toInt(), 12); // no match leaves the row
        // All three descriptions begin with "Funktion 1". Landing on 1, which was inserted last,
        // shows that the dataset's order decides and not the order of insertion.
        QVERIFY(IncrementalSearch::locate(funktioner, "BESKRIVELSE", "funktion 1"));
        QCOMPARE(funktioner.value("FUNKTION").toInt(), 1);
    }

    void locateSavesAChangedPendingRowFirst()
    {
        test::TestDataModule data;
        Dataset afdelinger(data.transaction(), "AFDELING");
        afdelinger.open();
        afdelinger.append();
        afdelinger.setValue("AFDELINGSKODE", "TRSK");
        // The only row is still pending here, so the search has to save it before it can be found.
        QVERIFY(IncrementalSearch::locate(afdelinger, "AFDELINGSKODE", "tr"));
        QCOMPARE(afdelinger.state(), DatasetState::Browse);
        // Counted in the same transaction, so the row is seen without a commit. One row shows that
        // it was written and not dropped.
        QCOMPARE(fb::Statement(data.transaction(), "SELECT COUNT(*) FROM AFDELING")
                     .executeScalar()
                     .toInt(),
                 1);
    }
};

MANDROL_TEST(IncrementalSearchTest)
#include "IncrementalSearchTest.moc"
