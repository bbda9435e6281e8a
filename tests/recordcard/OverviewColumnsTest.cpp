/*
 * Checks which columns the member overview gets: a fixed set first, then the extra ones chosen in
 * the settings. Each data row writes a settings file in a temporary directory through
 * ExtraColumns, builds the column list from it with OverviewColumns and compares, as text, what
 * comes after the fixed columns.
 */
#include "common/TestRunner.h"

#include "data/IniFile.h"
#include "recordcard/OverviewColumns.h"
#include "settings/ExtraColumns.h"

#include <QTemporaryDir>
#include <QTest>

using namespace mandrol;

class OverviewColumnsTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // The list as the settings window writes it: its names in their own order, `checked`
    // entries shown, the `missing` one unreadable.
    IniFile settings(int count, const QList<int>& checked, const QString& missing = {})
    {
        IniFile ini(m_dir.filePath("MANDROL.ini"));
        QList<ExtraColumn> list;
        // Positions are 1-based like the numbers in the Kolonne keys, while the name list is
        // 0-based: with 2 and 9 checked, the names at indexes 1 and 8 are shown.
        for (int n = 1; n <= count; ++n)
            list.append({ExtraColumns::defaultNames().value(n - 1), checked.contains(n)});
        ExtraColumns::write(ini, list);
        if (!missing.isEmpty())
            ini.writeString(
                "StamkortKolonner",
                QString("Kolonne%1").arg(ExtraColumns::defaultNames().indexOf(missing) + 1),
                "FEJL!");
        return ini;
    }

    static QStringList describe(const QList<GridColumn>& columns)
    {
        QStringList texts;
        for (const GridColumn& column : columns)
            texts.append(QString("%1 %2 %3").arg(column.field, column.title).arg(column.width));
        return texts;
    }

private slots:
    void extraColumnsFollowTheFixedOnes_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("checked");
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QStringList>("extra");
        QTest::newRow("eleven, 2 and 9 checked")
            << 11 << QList<int>{2, 9} << QString()
            << QStringList{"EMAIL Email 150", "VABEN1KAMMER VPK1 35"};
        // All five are checked, so it is the length of the list and not the marks that leaves the
        // result empty.
        QTest::newRow("five entries give none")
            << 5 << QList<int>{1, 2, 3, 4, 5} << QString() << QStringList{};
        QTest::newRow("a missing entry is skipped")
            << 11 << QList<int>{2, 9} << QString("Email") << QStringList{"VABEN1KAMMER VPK1 35"};
    }

    void extraColumnsFollowTheFixedOnes()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, checked);
        QFETCH(QString, missing);
        QFETCH(QStringList, extra);
        const QList<GridColumn> columns = OverviewColumns::all(settings(count, checked, missing));
        // The last fixed column is checked too, so that the split at fixed().size() is known to
        // fall between Mobil and the first extra one.
        QCOMPARE(columns.at(OverviewColumns::fixed().size() - 1).title, QString("Mobil"));
        QCOMPARE(describe(columns.mid(OverviewColumns::fixed().size())), extra);
    }

    void noSectionGivesNoExtraColumns()
    {
        QVERIFY(OverviewColumns::extra(IniFile(m_dir.filePath("none.ini"))).isEmpty());
    }
};

MANDROL_TEST(OverviewColumnsTest)
#include "OverviewColumnsTest.moc"
