/*
 * Checks that ProgramFolders finds the report templates, the update scripts and the user guide
 * from the folder a program runs in. Each data row gives the files to create, the program's folder
 * and the three expected paths, all relative to a temporary folder. The test builds that tree,
 * asks for the three paths and compares them.
 */
#include "common/TestRunner.h"

#include "data/ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace mandrol;

namespace
{

// A failed QVERIFY returns from this helper only, but it has then already marked the running test
// as failed.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

// The program's own files are found from where the program runs: an installed or unpacked
// package (bin/ beside share/), or a build folder.
class ProgramFoldersTest : public QObject
{
    Q_OBJECT

private slots:
    void foundFromTheProgramsFolder_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("templates");
        QTest::addColumn<QString>("updates");
        QTest::addColumn<QString>("guide");
        QTest::newRow("unpacked package")
            << QStringList{"usr/share/mandrol/RAPPORTER/TELEFONLISTE.RTM",
                           "usr/share/mandrol/brugervejledning/index.html"}
            << "usr/bin"
            << "usr/share/mandrol/RAPPORTER/"
            << "usr/share/mandrol/updates/"
            << "usr/share/mandrol/brugervejledning/index.html";
        // Without the guide's index file the result is an empty path. The updates folder is not
        // created in the package rows either, yet its path is still expected.
        QTest::newRow("package without the guide")
            << QStringList{"usr/share/mandrol/RAPPORTER/TELEFONLISTE.RTM"} << "usr/bin"
            << "usr/share/mandrol/RAPPORTER/"
            << "usr/share/mandrol/updates/"
            << "";
        // The program runs one level below the folder with CMakeCache.txt. Templates and guide are
        // found in that upper folder, the update scripts in the program's own.
        QTest::newRow("build folder, a tool one level down")
            << QStringList{"build/CMakeCache.txt", "build/RAPPORTER/TELEFONLISTE.RTM",
                           "build/docs/brugervejledning/index.html"}
            << "build/dbopdat"
            << "build/RAPPORTER/"
            << "build/dbopdat/"
            << "build/docs/brugervejledning/index.html";
    }

    void foundFromTheProgramsFolder()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, program);
        QFETCH(QString, templates);
        QFETCH(QString, updates);
        QFETCH(QString, guide);
        QTemporaryDir dir;
        for (const QString& file : files)
            touch(dir.filePath(file));
        // No row lists a file inside the program's folder, so it has to be made separately.
        QDir().mkpath(dir.filePath(program));
        const QString folder = dir.filePath(program);
        // Cleaning resolves ".." and drops a closing slash, and one slash is then added to both
        // sides, so "bin/../share" and "share/" compare equal.
        const auto clean = [](const QString& path) { return QDir::cleanPath(path) + u'/'; };

        QCOMPARE(clean(ProgramFolders::templateFolder(folder)), clean(dir.filePath(templates)));
        QCOMPARE(clean(ProgramFolders::updateScriptFolder(folder)), clean(dir.filePath(updates)));
        // The guide is compared as it stands, so it must come back absolute and already in its
        // plain form.
        QCOMPARE(ProgramFolders::guideIndex(folder),
                 guide.isEmpty() ? QString() : QFileInfo(dir.filePath(guide)).absoluteFilePath());
    }
};

MANDROL_TEST(ProgramFoldersTest)
#include "ProgramFoldersTest.moc"
