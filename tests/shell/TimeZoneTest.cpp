/*
 * Checks that TimeZone::settle() names the system's zone file when TZ is unset, without shifting
 * local times, and leaves a zone the user chose alone.
 */
#include "common/TestRunner.h"

#include "shell/TimeZone.h"

#include <QDateTime>
#include <QTest>
#include <ctime>

using namespace mandrol;

class TimeZoneTest : public QObject
{
    Q_OBJECT

    QByteArray m_before;

    // A summer and a winter instant as local time, where a wrong zone would show.
    static QStringList localTexts()
    {
        QStringList texts;
        // Noon UTC on 1 July 2025 and midnight UTC on 1 January 2026.
        for (qint64 seconds : {1751371200LL, 1767225600LL})
            texts << QDateTime::fromSecsSinceEpoch(seconds).toString(Qt::ISODate);
        return texts;
    }

private slots:
    void initTestCase() { m_before = qgetenv("TZ"); }
    void cleanup()
    {
        // A null value means TZ was unset, which differs from set but empty.
        if (m_before.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_before);
        // The C library rereads TZ here.
        tzset();
    }

    void anUnsetZoneBecomesTheSystemFileWithTheSameTimes()
    {
        qunsetenv("TZ");
        tzset();
        const QStringList before = localTexts();
        TimeZone::settle();
        QCOMPARE(qgetenv("TZ"), QByteArray(":/etc/localtime"));
        QCOMPARE(localTexts(), before);
    }

    void aZoneTheUserSetIsKept()
    {
        qputenv("TZ", "America/Godthab");
        TimeZone::settle();
        QCOMPARE(qgetenv("TZ"), QByteArray("America/Godthab"));
    }
};

MANDROL_TEST(TimeZoneTest)
#include "TimeZoneTest.moc"
