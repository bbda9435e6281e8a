/*
 * Tests ConfigFile on a real MANDROL.ini in a temporary folder: where it is looked for, what
 * absent keys give, whether saved passwords can be read back without standing in the file as
 * typed, and how an unreadable password is reported. One key file serves the whole class, while
 * the ini is removed before each test so that no settings carry over. A test fills the file either
 * with raw bytes or through the setters and save().
 */
#include "common/TestRunner.h"

#include "data/ConfigFile.h"
#include "data/DataProtection.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using mandrol::ConfigFile;
using mandrol::DataProtection;

class ConfigFileTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_path;

    void writeConfig(const QByteArray& bytes)
    {
        QFile file(m_path);
        // qFatal() ends the process. A QVERIFY here would only leave this helper, and the test
        // would go on with a missing file.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write test file");
    }

private slots:
    void initTestCase()
    {
        m_path = m_dir.filePath("MANDROL.ini");
        // The key must exist before a password is protected or read, and it stays the same so that
        // one object can read what another saved.
        QVERIFY(DataProtection::createKeyFile(DataProtection::keyFilePathFor(m_path)));
    }

    void init() { QFile::remove(m_path); }

    void locationInUse()
    {
        const QByteArray saved = qgetenv(ConfigFile::EnvironmentVariable);
        // Removed first, so that the default path is tested even when the caller has set the
        // variable.
        qunsetenv(ConfigFile::EnvironmentVariable);
        QCOMPARE(ConfigFile::pathInUse(), QString("/etc/mandrol/MANDROL.ini"));
        qputenv(ConfigFile::EnvironmentVariable, m_path.toUtf8());
        QCOMPARE(ConfigFile().path(), m_path);
        QCOMPARE(ConfigFile().keyFilePath(), m_dir.filePath("mandrol.key"));
        // Other test classes run in the same process, so the earlier value is put back. qgetenv()
        // reads an unset variable as empty, and such a one ends unset again.
        if (saved.isEmpty())
            qunsetenv(ConfigFile::EnvironmentVariable);
        else
            qputenv(ConfigFile::EnvironmentVariable, saved);
    }

    void missingDatabaseKeys()
    {
        writeConfig("[Hovedmenu]\nTop=1\n");
        const ConfigFile config(m_path);
        QCOMPARE(config.databaseName(), QString());
        QCOMPARE(config.databaseUser(), QString());
        // An absent database password is an empty string and no error, while an absent first
        // administrator password is a failure that names its key.
        QCOMPARE(config.databasePassword(), std::optional<QString>(QString()));
        QString error;
        QVERIFY(!config.firstAdminPassword(&error));
        QVERIFY2(error.contains("FoersteAdgangskode"), qPrintable(error));
    }

    void writtenConfigurationReadsBack()
    {
        ConfigFile config(m_path);
        config.setDatabaseName("/data/mandrol.fdb");
        config.setDatabaseUser("SYSDBA");
        QString error;
        QVERIFY2(config.setDatabasePassword("masterkey", &error), qPrintable(error));
        QVERIFY2(config.setFirstAdminPassword("Første-1", &error), qPrintable(error));
        QVERIFY2(config.save(&error), qPrintable(error));

        QFile file(m_path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray stored = file.readAll();
        QVERIFY(!stored.contains("masterkey"));
        QVERIFY(!stored.contains(QString("Første-1").toUtf8()));

        // A second object, so the values come from the disk and not from the memory of the one
        // that wrote them.
        const ConfigFile reread(m_path);
        QCOMPARE(reread.databaseName(), QString("/data/mandrol.fdb"));
        QCOMPARE(reread.databaseUser(), QString("SYSDBA"));
        QCOMPARE(reread.databasePassword(), std::optional<QString>("masterkey"));
        QCOMPARE(reread.firstAdminPassword(), std::optional<QString>("Første-1"));
    }

    // A password typed into the file by hand is refused, not used.
    void unreadablePasswordIsReported_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("reason");
        // The first row lacks the prefix of a protected value. The second has it, but what follows
        // was not made with this test's key, so each gives its own reason.
        QTest::newRow("plain text") << QByteArray("masterkey") << "ikke beskyttet";
        QTest::newRow("damaged") << QByteArray("mandrol-aesgcm1:" +
                                               QByteArray("bWFzdGVya2V5").repeated(4))
                                 << "ændret";
    }

    void unreadablePasswordIsReported()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, reason);
        // The key is in lower case here and is found all the same.
        writeConfig("[DATABASE]\nNavn=/data/mandrol.fdb\nadgangskode=" + line + "\n");
        QString error;
        // No value at all, rather than an empty string, so the caller can tell an unreadable
        // password from an absent one.
        QVERIFY(!ConfigFile(m_path).databasePassword(&error));
        QVERIFY2(error.contains("Adgangskoden (Adgangskode) i") && error.contains(m_path) &&
                     error.contains("kan ikke læses") && error.contains(reason),
                 qPrintable(error));
        // The message must not repeat the password that was typed into the file.
        QVERIFY(!error.contains("masterkey"));
    }
};

MANDROL_TEST(ConfigFileTest)
#include "ConfigFileTest.moc"
