/*
 * Starts the data module on a damaged configuration file, one data row per kind of damage, and
 * checks that the start fails with a single critical message and no connection. A good file is
 * written first, because the truncated and huge kinds are made from its bytes.
 */
#include "BadFiles.h"
#include "common/ScriptedResponder.h"
#include "common/TestDataModule.h"
#include "common/TestDatabase.h"
#include "common/TestRunner.h"

#include "data/ConfigFile.h"
#include "data/TdmMandrol.h"

#include <QTemporaryDir>

using namespace mandrol;
using test::BadFile;

// A MANDROL.ini that is no configuration ends the start with a Danish message and is left as
// it was.
class ConfigFileContentsTest : public QObject
{
    Q_OBJECT

    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        // Reads at most 1 MB, so the 200 MB file is not loaded whole; the test therefore compares
        // the file size separately.
        return file.read(1024 * 1024);
    }

private slots:
    void badConfigurationEndsTheStart_data()
    {
        // The empty file is reported as naming no database, not as a damaged file.
        test::addBadFileRows("Der er ikke angivet nogen database", "er ikke en tekstfil.",
                             "Den beskyttede værdi er ødelagt.",
                             "er for stor til at være en konfigurationsfil (over 1 MB).");
    }

    void badConfigurationEndsTheStart()
    {
        QFETCH(BadFile, kind);
        QFETCH(QString, message);
        test::TestDatabase database;
        QTemporaryDir folder;
        const QString path = test::TestDataModule::writeConfig(folder.path(), database.path());
        const QByteArray good = contents(path);
        test::writeBadFile(path, kind, good);
        const QByteArray bad = contents(path);
        const qint64 size = QFileInfo(path).size();

        // In place before create(), so that it records the message shown during the start.
        test::ScriptedResponder responder;
        TdmMandrol module;
        QVERIFY(module.create(ConfigFile(path)) != TdmMandrol::StartResult::Started);
        QCOMPARE(responder.shown().size(), 1);
        QCOMPARE(responder.last().icon, QMessageBox::Critical);
        QVERIFY2(responder.last().text.contains(message), qPrintable(responder.last().text));
        QVERIFY(!module.isConnected());
        QCOMPARE(contents(path), bad);
        QCOMPARE(QFileInfo(path).size(), size);
    }
};

MANDROL_TEST(ConfigFileContentsTest)
#include "ConfigFileContentsTest.moc"
