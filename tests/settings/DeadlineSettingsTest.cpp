/*
 * Checks how DeadlineSettings reads its two numbers from an ini file and writes them back. Each
 * case writes its bytes over the same file in the test's folder and reads it through a new
 * IniFile.
 */
#include "common/TestRunner.h"

#include "data/IniFile.h"
#include "settings/DeadlineSettings.h"

#include "IniFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace mandrol;

// Section Frister of MANDROL.ini: the deadline list's period and weapon check interval.
class DeadlineSettingsTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString iniWith(const QByteArray& contents) { return test::writeIni(m_dir, contents); }

private slots:
    void readsWhatIsThereAndDefaultsTheRest_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("interval");
        QTest::newRow("no section") << QByteArray("[Database]\n") << 60 << 12;
        QTest::newRow("both kept") << QByteArray("[Frister]\nPeriode=30\nInterval=6\n") << 30 << 6;
        // Zero is a valid period and is kept, unlike a zero interval, which the next case turns
        // into 12.
        QTest::newRow("today only") << QByteArray("[Frister]\nPeriode=0\n") << 0 << 12;
        // Each key falls back on its own default, 60 days or 12 months, rather than being moved to
        // the nearest allowed value.
        QTest::newRow("out of range")
            << QByteArray("[Frister]\nPeriode=-5\nInterval=0\n") << 60 << 12;
        QTest::newRow("not numbers")
            << QByteArray("[Frister]\nPeriode=tre\nInterval=x\n") << 60 << 12;
    }

    void readsWhatIsThereAndDefaultsTheRest()
    {
        QFETCH(QByteArray, contents);
        QFETCH(int, period);
        QFETCH(int, interval);
        const DeadlineSettings settings = DeadlineSettings::read(IniFile(iniWith(contents)));
        QCOMPARE(settings.periodDays, period);
        QCOMPARE(settings.intervalMonths, interval);
    }

    void writesBothKeys()
    {
        // The file starts without a Frister section, so write() has to add it.
        IniFile ini(iniWith("[Database]\nNavn=x\n"));
        DeadlineSettings{45, 18}.write(ini);
        QVERIFY(ini.save());
        // A second IniFile on the saved path proves that the numbers reached the disk and not just
        // `ini`.
        const DeadlineSettings read = DeadlineSettings::read(IniFile(ini.path()));
        QCOMPARE(read.periodDays, 45);
        QCOMPARE(read.intervalMonths, 18);
    }
};

MANDROL_TEST(DeadlineSettingsTest)
#include "DeadlineSettingsTest.moc"
