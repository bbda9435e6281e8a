/*
 * Checks that ExportFolder::withSeparator() adds a closing separator only where there is none, so
 * a file name can be put straight after the result.
 */
#include "common/TestRunner.h"

#include "settings/ExportFolder.h"

#include <QDir>
#include <QTest>

using namespace mandrol;

class ExportFolderTest : public QObject
{
    Q_OBJECT

private slots:
    void endsWithOneSeparator_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("expected");
        const QString separator = QDir::separator();
        // An empty folder is not left empty: it becomes the separator alone, which as a path is
        // the root.
        QTest::newRow("empty") << "" << separator;
        QTest::newRow("without separator") << "/data/eksport"
                                           << "/data/eksport" + separator;
        QTest::newRow("with separator") << "/data/eksport/"
                                        << "/data/eksport/";
    }

    void endsWithOneSeparator()
    {
        QFETCH(QString, folder);
        QFETCH(QString, expected);
        QCOMPARE(ExportFolder::withSeparator(folder), expected);
    }
};

MANDROL_TEST(ExportFolderTest)
#include "ExportFolderTest.moc"
