/*
 * Checks how a window's position, size and maximised state are read from and written to an INI
 * file. Both tests write exact bytes to a file in a temporary folder and open it as an IniFile.
 * The read test compares the placement with the expected geometry and flag. The write test saves,
 * opens the file a second time and reads from that, so values held in memory cannot make it pass.
 */
#include "common/TestRunner.h"

#include "data/IniFile.h"
#include "data/WindowPlacement.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using mandrol::IniFile;
using mandrol::WindowPlacement;

class WindowPlacementTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The fallback size passed to read(); the rows with no position keys expect it at 0,0.
    static constexpr QSize DesignSize{724, 510};

    // Truncates and rewrites the same file on each call, so nothing from an earlier data row
    // remains.
    IniFile iniWith(const QByteArray& bytes)
    {
        const QString path = m_dir.filePath("MANDROL.ini");
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size())
            qFatal("cannot write test file");
        file.close();
        return IniFile(path);
    }

private slots:
    void read_data()
    {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("maximized");
        QTest::newRow("missing section") << QByteArray() << QRect(0, 0, 724, 510) << true;
        // The keys come in a different order from QRect's arguments: Venstre=30 becomes x and
        // Top=20 becomes y.
        QTest::newRow("all keys") << QByteArray("Top=20\nVenstre=30\nHøjde=400\nBredde=600\n"
                                                "Maximized=False\n")
                                  << QRect(30, 20, 600, 400) << false;
        QTest::newRow("exactly True")
            << QByteArray("Maximized=True\n") << QRect(0, 0, 724, 510) << true;
        // A key that is present but not spelled exactly "True" means false, whereas a missing key
        // means true.
        QTest::newRow("true in lower case")
            << QByteArray("Maximized=true\n") << QRect(0, 0, 724, 510) << false;
        QTest::newRow("TRUE in upper case")
            << QByteArray("Maximized=TRUE\n") << QRect(0, 0, 724, 510) << false;
        QTest::newRow("1 is not True")
            << QByteArray("Maximized=1\n") << QRect(0, 0, 724, 510) << false;
    }

    void read()
    {
        QFETCH(QByteArray, section);
        QFETCH(QRect, geometry);
        QFETCH(bool, maximized);
        // The Top=99 in the next section would show up as y if reading ran past the end of
        // [Hovedmenu]. The section is then asked for in lower case, so the lookup must ignore
        // case.
        const IniFile ini = iniWith("[Hovedmenu]\n" + section + "[Stamkort]\nTop=99\n");
        const WindowPlacement placement = WindowPlacement::read(ini, "hovedmenu", DesignSize);
        QCOMPARE(placement.geometry, geometry);
        QCOMPARE(placement.maximized, maximized);
    }

    void writeReadsBack_data()
    {
        QTest::addColumn<bool>("maximized");
        QTest::addColumn<QString>("stored");
        QTest::newRow("maximised") << true << "True";
        QTest::newRow("normal") << false << "False";
    }

    void writeReadsBack()
    {
        QFETCH(bool, maximized);
        QFETCH(QString, stored);
        IniFile ini = iniWith("[Stamkort]\nSøgPå=2\n");
        // Negative coordinates must survive the round trip as well.
        const WindowPlacement written{QRect(-8, -8, 1936, 1056), maximized};
        written.write(ini, "Stamkort");
        QVERIFY(ini.save());

        const IniFile reread(ini.path());
        QCOMPARE(reread.readString("Stamkort", "Maximized"), stored);
        QCOMPARE(reread.readInteger("Stamkort", "Venstre", 0), -8);
        // A key that was already in the section must still be there after the write.
        QCOMPARE(reread.readInteger("Stamkort", "SøgPå", 0), 2);
        const WindowPlacement read = WindowPlacement::read(reread, "Stamkort", DesignSize);
        QCOMPARE(read.geometry, written.geometry);
        QCOMPARE(read.maximized, maximized);
    }
};

MANDROL_TEST(WindowPlacementTest)
#include "WindowPlacementTest.moc"
