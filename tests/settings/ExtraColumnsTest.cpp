/*
 * Checks how the list of extra columns is read from the ini file, written back, and narrowed to
 * the names the record card shows. read() gives the whole list with its check marks, while shown()
 * gives names only and wants a full list first. Both are fed from ini bytes written to one file in
 * the test's folder.
 */
#include "common/TestRunner.h"

#include "data/IniFile.h"
#include "settings/ExtraColumns.h"

#include "IniFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace mandrol;

// Lets addColumn() and QFETCH carry the list inside a QVariant; the macro has to stand outside any
// namespace and ahead of its first use.
Q_DECLARE_METATYPE(QList<ExtraColumn>)

namespace
{

// The list as it is when the ini file says nothing: every default name, unchecked.
QList<ExtraColumn> defaults()
{
    QList<ExtraColumn> columns;
    for (const QString& name : ExtraColumns::defaultNames())
        columns.append({name, false});
    return columns;
}

} // namespace

class ExtraColumnsTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Each call overwrites the same file, so an IniFile from an earlier call no longer matches the
    // disk.
    IniFile iniWith(const QByteArray& contents) { return IniFile(test::writeIni(m_dir, contents)); }

private slots:
    void defaultListHasTheElevenNamesTheCardKnows()
    {
        // The order counts as much as the names: the cases below rely on Email being number 2 and
        // Våbenkammer 1 number 9.
        QCOMPARE(ExtraColumns::defaultNames(),
                 QStringList({"Arbejdstelefon", "Email", "Klassifikationstype", "Kontraktdato",
                              "Militærafdeling", "Militærgrad", "Militærårgang", "Mobilisabel",
                              "Våbenkammer 1", "Våbennr 1", "Våbentype 1"}));
    }

    void readsTheListAsTheSettingsWindowShowsIt_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QList<ExtraColumn>>("expected");

        QTest::newRow("no section") << QByteArray("[Database]\nNavn=x\n") << defaults();
        // Kolonne3 is index 2 here. With Antal=0 the list still has its eleven entries and takes
        // the stored name, but Checked3=1 has no effect.
        QList<ExtraColumn> renamed = defaults();
        renamed[2].name = "Egen";
        QTest::newRow("Antal 0 keeps stored names, unchecked")
            << QByteArray("[StamkortKolonner]\nAntal=0\nKolonne3=Egen\nChecked3=1\n") << renamed;
        // Antal decides the length: the third entry has no Kolonne3 and gets the error text as its
        // name instead of being dropped.
        QTest::newRow("Antal beyond the stored names")
            << QByteArray("[StamkortKolonner]\nAntal=3\nKolonne1=Email\nKolonne2=Mobilisabel\n"
                          "Checked2=1\n")
            << QList<ExtraColumn>{
                   {"Email", false}, {"Mobilisabel", true}, {"INDLÆSNINGSFEJL!", false}};
        QTest::newRow("section and keys in any letter case")
            << QByteArray("[stamkortkolonner]\nANTAL=1\nkolonne1=Email\nCHECKED1=1\n")
            << QList<ExtraColumn>{{"Email", true}};
    }

    void readsTheListAsTheSettingsWindowShowsIt()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QList<ExtraColumn>, expected);
        QCOMPARE(ExtraColumns::read(iniWith(ini)), expected);
    }

    void writtenListReadsBackAndKeepsOtherSections()
    {
        IniFile ini = iniWith("; egen kommentar\n[Database]\nNavn=/data/mandrol.fdb\n");
        QList<ExtraColumn> columns = defaults();
        // After the swap Email is first and checked, so the raw keys below must read
        // Kolonne1=Email and Checked1=1.
        columns.swapItemsAt(0, 1);
        columns[0].checked = true;
        ExtraColumns::write(ini, columns);
        QVERIFY(ini.save());

        const IniFile reread(ini.path());
        QCOMPARE(ExtraColumns::read(reread), columns);
        QCOMPARE(reread.readString("StamkortKolonner", "Antal"), QString("11"));
        QCOMPARE(reread.readString("StamkortKolonner", "Kolonne1"), QString("Email"));
        QCOMPARE(reread.readString("StamkortKolonner", "Checked1"), QString("1"));
        QCOMPARE(reread.readString("StamkortKolonner", "Checked2"), QString("0"));
        QCOMPARE(reread.readString("Database", "Navn"), QString("/data/mandrol.fdb"));
    }

    void recordCardShowsCheckedColumnsOfAFullList_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QStringList>("expected");

        // All eleven names and no Checked keys; the cases append the marks they need.
        QByteArray full = "[StamkortKolonner]\nAntal=11\n";
        for (int n = 1; n <= 11; ++n)
            full += QStringLiteral("Kolonne%1=%2\n")
                        .arg(n)
                        .arg(ExtraColumns::defaultNames()[n - 1])
                        .toUtf8();
        QTest::newRow("no section") << QByteArray() << QStringList();
        QTest::newRow("none checked") << full << QStringList();
        // Checked9 stands before Checked2 in the file, yet Email comes first: the numbers set the
        // order, not the lines.
        QTest::newRow("checked in list order") << full + "Checked9=1\nChecked2=1\n"
                                               << QStringList({"Email", "Våbenkammer 1"});
        // Ten is one short of a full list, so nothing is shown although entry 1 is named and
        // checked.
        QTest::newRow("fewer than eleven entries")
            << QByteArray("[StamkortKolonner]\nAntal=10\nKolonne1=Email\nChecked1=1\n")
            << QStringList();
        // It is Antal that makes the list full, not the number of stored names: only 1 and 12 are
        // named here. Entry 2 is checked but nameless and is left out.
        QTest::newRow("a missing name is skipped")
            << QByteArray("[StamkortKolonner]\nAntal=12\nKolonne1=Email\nChecked1=1\n"
                          "Checked2=1\nKolonne12=Mobilisabel\nChecked12=1\n")
            << QStringList({"Email", "Mobilisabel"});
    }

    void recordCardShowsCheckedColumnsOfAFullList()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QStringList, expected);
        QCOMPARE(ExtraColumns::shown(iniWith(ini)), expected);
    }
};

MANDROL_TEST(ExtraColumnsTest)
#include "ExtraColumnsTest.moc"
