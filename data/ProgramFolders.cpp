/*
 * Finds the report templates, the update scripts and the user guide by testing folders around the
 * running program. Each lookup first tries share/ beside the program's folder and falls back to a
 * build or program folder when that gives nothing. The overloads without a parameter pass in the
 * application's folder, so a QCoreApplication must exist before they are called.
 */
#include "data/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace mandrol::ProgramFolders
{

namespace
{

// share/ beside bin/ when the program runs from an installed or unpacked package.
QString installedShare(const QString& programFolder)
{
    const QDir share(programFolder + QStringLiteral("/../share"));
    // A share/ folder alone is not proof of a package, so it must also hold "mandrol". From
    // /opt/x/bin the result is /opt/x/share.
    return share.exists(QStringLiteral("mandrol")) ? share.absolutePath() : QString();
}

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

// The build folder: the top of build/, where the program itself and RAPPORTER/ are.
QString buildFolder(const QString& programFolder)
{
    QDir dir(programFolder);
    // Tests the program's own folder, its parent and its grandparent, then gives up and returns
    // the program's folder.
    for (int up = 0; up < 3; ++up) {
        if (dir.exists(QStringLiteral("CMakeCache.txt")))
            return dir.absolutePath();
        if (!dir.cdUp())
            break;
    }
    return programFolder;
}

} // namespace

QString templateFolder(const QString& programFolder)
{
    const QString share = installedShare(programFolder);
    if (!share.isEmpty())
        return share + QStringLiteral("/mandrol/RAPPORTER/");
    return buildFolder(programFolder) + QStringLiteral("/RAPPORTER/");
}

QString updateScriptFolder(const QString& programFolder)
{
    const QString share = installedShare(programFolder);
    if (!share.isEmpty())
        return share + QStringLiteral("/mandrol/updates/");
    return programFolder + QLatin1Char('/');
}

QString guideIndex(const QString& programFolder)
{
    const QString share = installedShare(programFolder);
    const QString index =
        share.isEmpty()
            ? buildFolder(programFolder) + QStringLiteral("/docs/brugervejledning/index.html")
            : share + QStringLiteral("/mandrol/brugervejledning/index.html");
    // The two folder lookups return their path untested; here a missing page gives an empty
    // string.
    return QFileInfo::exists(index) ? QFileInfo(index).absoluteFilePath() : QString();
}

QString templateFolder()
{
    return templateFolder(programFolder());
}

QString updateScriptFolder()
{
    return updateScriptFolder(programFolder());
}

QString guideIndex()
{
    return guideIndex(programFolder());
}

} // namespace mandrol::ProgramFolders
