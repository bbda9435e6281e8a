#include "common/TestRunner.h"

#include "import/WorkbookError.h"
#include "import/WorkbookReader.h"

#include <QDirIterator>
#include <QTest>

using namespace mandrol;

// Every input that once made a reader crash, hang or run wild: each must now give cells or a
// Danish reason naming the file.
class CorpusReplayTest : public QObject
{
    Q_OBJECT

private slots:
    void readsCleanly_data()
    {
        QTest::addColumn<QString>("path");
        QDirIterator files(QStringLiteral(MANDROL_SOURCE_DIR "/tests/import/corpus"), QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QTest::newRow(
                qPrintable(files.fileInfo().dir().dirName() + QLatin1Char('/') + files.fileName()))
                << path;
        }
    }

    void readsCleanly()
    {
        QFETCH(QString, path);
        try {
            WorkbookReader::read(path);
        } catch (const WorkbookError& error) {
            QVERIFY2(error.reason().startsWith(
                         QStringLiteral("Excel-filen \"%1\" kan ikke læses.\r").arg(path)),
                     qPrintable(error.reason()));
        }
    }
};

MANDROL_TEST(CorpusReplayTest)
#include "CorpusReplayTest.moc"
