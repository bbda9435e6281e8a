#include "data/fb/EngineLockFolder.h"

#include "data/fb/DatabaseLocation.h"
#include "data/fb/DbError.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>

namespace mandrol::fb {

namespace {

struct ProcessLockFolder
{
    QMutex mutex;
    // Set by whoever started the program: then it is theirs to keep consistent.
    bool givenFromOutside = qEnvironmentVariableIsSet(EngineLockFolder::EnvironmentVariable);
    QString settled;
};

ProcessLockFolder& processLockFolder()
{
    static ProcessLockFolder folder;
    return folder;
}

// The new folder may be used by whoever may use the database's folder.
void makeFolder(const QString& folder)
{
    const QString parent = QFileInfo(folder).absolutePath();
    if (QFileInfo::exists(folder))
        return;
    if (!QDir().mkdir(folder))
        throw DbError(QStringLiteral("Mappen %1 til databasens låsefiler kan ikke oprettes.\n"
                                     "Brugeren skal kunne skrive i databasens mappe %2.")
                          .arg(QDir::toNativeSeparators(folder),
                               QDir::toNativeSeparators(parent)));
    QFile::setPermissions(folder, QFileInfo(parent).permissions());
}

} // namespace

QString EngineLockFolder::folderFor(const QString& databaseFile)
{
    const QFileInfo file(databaseFile);
    const QString canonical = file.canonicalFilePath();
    const QString folder = canonical.isEmpty() ? QFileInfo(file.absolutePath()).canonicalFilePath()
                                               : QFileInfo(canonical).absolutePath();
    return (folder.isEmpty() ? file.absolutePath() : folder) + u'/' + QLatin1String(FolderName);
}

void EngineLockFolder::settleFor(const QString& location)
{
    ProcessLockFolder& process = processLockFolder();
    if (process.givenFromOutside || DatabaseLocation::isOnServer(location))
        return;
    const QString folder = folderFor(location);
    // A database in a folder that does not exist: the engine says so, and no folder is made.
    if (!QFileInfo(QFileInfo(folder).absolutePath()).isDir())
        return;
    const QMutexLocker locked(&process.mutex);
    if (process.settled.isEmpty()) {
        makeFolder(folder);
        qputenv(EnvironmentVariable, QFile::encodeName(folder));
        process.settled = folder;
    } else if (process.settled != folder) {
        throw DbError(QStringLiteral("Databasen %1 kan ikke åbnes af dette program, som allerede "
                                     "har en database i en anden mappe åben.\n"
                                     "Start programmet igen for at åbne den.")
                          .arg(QDir::toNativeSeparators(location)));
    }
}

} // namespace mandrol::fb
