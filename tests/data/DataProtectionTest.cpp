/*
 * Checks DataProtection, which turns a text into a prefixed, encrypted string with a key kept in a
 * file, and back again. initTestCase makes one key file in a temporary folder, and the later slots
 * share it without changing it. Each slot builds its own protector from a key file path, so a
 * missing, short or foreign key is tested by passing another path. Failures are recognised by an
 * absent result together with a Danish phrase in the error text.
 */
#include "common/TestRunner.h"

#include "data/DataProtection.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using mandrol::DataProtection;

namespace
{

const QString Secret = "Hemmelig-Æøå-42";

// A short write counts as failure too. qFatal ends the whole run, since a QVERIFY here would
// merely leave this helper and let the test go on.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write test file");
}

} // namespace

class DataProtectionTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_keyFile;

private slots:
    void initTestCase()
    {
        // The ini file is not created by this test; its path serves to place the key file in the
        // same folder.
        m_keyFile = DataProtection::keyFilePathFor(m_dir.filePath("MANDROL.ini"));
        QString error;
        QVERIFY2(DataProtection::createKeyFile(m_keyFile, &error), qPrintable(error));
    }

    void keyFileLivesBesideTheConfigurationFile()
    {
        QCOMPARE(DataProtection::keyFilePathFor("/etc/mandrol/MANDROL.ini"),
                 QString("/etc/mandrol/mandrol.key"));
    }

    void keyFileIsReadableByTheOwnerOnly()
    {
        QFile key(m_keyFile);
        QCOMPARE(key.size(), 32);
        const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                            QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        // The mask keeps just the bits that must be off, so owner read and write do not disturb
        // the comparison and are checked separately below.
        QCOMPARE(key.permissions() & (others | QFile::ExeOwner), QFile::Permissions());
        QVERIFY(key.permissions().testFlags(QFile::ReadOwner | QFile::WriteOwner));
    }

    void existingKeyFileIsNeverReplaced()
    {
        QFile key(m_keyFile);
        QVERIFY(key.open(QIODevice::ReadOnly));
        const QByteArray before = key.readAll();
        QString error;
        QVERIFY(!DataProtection::createKeyFile(m_keyFile, &error));
        QVERIFY2(error.contains("findes allerede"), qPrintable(error));
        // The first readAll left the position at the end, so without rewinding the second read
        // would come back empty.
        key.seek(0);
        QCOMPARE(key.readAll(), before);
    }

    void createKeyFileMakesTheFolder()
    {
        // Neither ny nor mappe exists beforehand, so two folder levels have to be made.
        const QString path = m_dir.filePath("ny/mappe/mandrol.key");
        QVERIFY(DataProtection::createKeyFile(path));
        QCOMPARE(QFile(path).size(), 32);
        QVERIFY(!QFile::exists(path + ".ny"));
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::newRow("danish letters") << Secret;
        QTest::newRow("empty") << "";
        QTest::newRow("long") << QString("rødgrød ").repeated(500);
    }

    void roundTrip()
    {
        QFETCH(QString, plain);
        const DataProtection protection(m_keyFile);
        const auto protectedText = protection.protect(plain);
        QVERIFY(protectedText);
        QVERIFY(protectedText->startsWith("mandrol-aesgcm1:"));
        QVERIFY(DataProtection::isProtected(*protectedText));
        // The empty text is exempt because every string contains it.
        QVERIFY(plain.isEmpty() || !protectedText->contains(plain));
        QString error;
        // Comparing with a filled optional keeps a recovered empty text apart from a failure,
        // which gives no value.
        QCOMPARE(protection.unprotect(*protectedText, &error), std::optional<QString>(plain));
        QVERIFY(error.isEmpty());
    }

    void sameSecretProtectsDifferently()
    {
        const DataProtection protection(m_keyFile);
        // Two failed calls would give two empty optionals, which are equal, so this also fails if
        // protecting fails.
        QVERIFY(protection.protect(Secret) != protection.protect(Secret));
    }

    void unreadableValues_data()
    {
        const DataProtection protection(m_keyFile);
        const QString good = *protection.protect(Secret);
        const qsizetype middle = good.size() / 2;
        QString tampered = good;
        // Choosing B where an A already stands guarantees a real change, and both are base64
        // letters, so decoding still works and the tampering itself must be noticed.
        tampered[middle] = tampered[middle] == u'A' ? u'B' : u'A';

        const QString foreignKey = m_dir.filePath("fremmed.key");
        QVERIFY(DataProtection::createKeyFile(foreignKey));
        const QString shortKey = m_dir.filePath("kort.key");
        writeBytes(shortKey, QByteArray(31, 'x'));

        QTest::addColumn<QString>("keyFile");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("reason");
        QTest::newRow("tampered") << m_keyFile << tampered << "ændret";
        // Four characters are one whole base64 group, so the rest still decodes and is reported as
        // changed, not as damaged.
        QTest::newRow("cut short") << m_keyFile << good.left(good.size() - 4) << "ændret";
        QTest::newRow("foreign key") << foreignKey << good << "anden maskines nøgle";
        QTest::newRow("missing key file") << m_dir.filePath("mangler.key") << good << "mangler";
        QTest::newRow("short key file") << shortKey << good << "ikke en gyldig nøgle";
        QTest::newRow("plain text") << m_keyFile << Secret << "ikke beskyttet";
        // The prefix is 16 characters long; the payload after it is kept intact, so the digit in
        // the prefix is the one difference.
        QTest::newRow("wrong prefix")
            << m_keyFile << "mandrol-aesgcm2:" + good.mid(16) << "ikke beskyttet";
        QTest::newRow("not base64") << m_keyFile << "mandrol-aesgcm1:***"
                                    << "ødelagt";
        // AAAA is valid base64 but decodes to just three bytes.
        QTest::newRow("too short for nonce and tag") << m_keyFile << "mandrol-aesgcm1:AAAA"
                                                     << "ødelagt";
    }

    void unreadableValues()
    {
        QFETCH(QString, keyFile);
        QFETCH(QString, stored);
        QFETCH(QString, reason);
        QString error;
        QVERIFY(!DataProtection(keyFile).unprotect(stored, &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        // The plain text row stores the secret itself, so an error that quoted its input would
        // fail here.
        QVERIFY(!error.contains(Secret));
    }

    void protectNeedsTheKeyFile()
    {
        QString error;
        QVERIFY(!DataProtection(m_dir.filePath("mangler.key")).protect(Secret, &error));
        QVERIFY2(error.contains("mangler"), qPrintable(error));
    }
};

MANDROL_TEST(DataProtectionTest)
#include "DataProtectionTest.moc"
