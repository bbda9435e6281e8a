/*
 * Gives the embedded Firebird engine a lock folder beside the database file and afterwards opens
 * that folder's files to its group. settleFor must run before the engine is loaded: it checks the
 * user's access, makes the folder and passes its path on through the environment. shareAfterUse
 * belongs at the other end, once the engine has shut down and no longer uses the lock files. Both
 * work on one process-wide record of the chosen folder, guarded by a mutex, so a process keeps to
 * a single folder however many databases it opens there.
 */
#include "data/fb/EngineLockFolder.h"

#include "data/fb/DatabaseLocation.h"
#include "data/fb/DbError.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mandrol::fb
{

namespace
{

struct ProcessLockFolder {
    // Guards settled; givenFromOutside is fixed when the record is built and is read without it.
    QMutex mutex;
    // Set by whoever started the program: then it is theirs to keep consistent.
    bool givenFromOutside = qEnvironmentVariableIsSet(EngineLockFolder::EnvironmentVariable);
    // Empty until the first local database is settled, and not changed after that.
    QString settled;
};

ProcessLockFolder& processLockFolder()
{
    static ProcessLockFolder folder;
    return folder;
}

// The new folder may be used by whoever may use the database's folder: its mode, the setgid bit
// of a folder shared by a group included.
void makeFolder(const QString& folder)
{
    const QString parent = QFileInfo(folder).absolutePath();
    if (QFileInfo::exists(folder))
        return;
    if (!QDir().mkdir(folder))
        throw DbError(QStringLiteral("Mappen %1 til databasens låsefiler kan ikke oprettes.\n"
                                     "Brugeren skal kunne skrive i databasens mappe %2.")
                          .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(parent)));
    struct stat parentState {
    };
    // mkdir's mode is cut down by the umask, so the parent's permission bits are set afterwards: a
    // parent of mode 02770 gives a folder of mode 02770.
    if (::stat(QFile::encodeName(parent).constData(), &parentState) == 0)
        ::chmod(QFile::encodeName(folder).constData(), parentState.st_mode & 07777);
}

QString groupName(gid_t group)
{
    const struct group* entry = ::getgrgid(group);
    return entry ? QString::fromLocal8Bit(entry->gr_name) : QString::number(group);
}

QString userName()
{
    const struct passwd* entry = ::getpwuid(::geteuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(::geteuid());
}

bool usable(const QString& path, int mode)
{
    return ::access(QFile::encodeName(path).constData(), mode) == 0;
}

} // namespace

QString EngineLockFolder::folderFor(const QString& databaseFile)
{
    // A file that does not exist yet has no canonical path, so its folder is resolved instead; if
    // that is missing too, the plain absolute path is used. A link /data/a.fdb to /srv/db/a.fdb
    // gives /srv/db/.firebird-lock.
    const QFileInfo file(databaseFile);
    const QString canonical = file.canonicalFilePath();
    const QString folder = canonical.isEmpty() ? QFileInfo(file.absolutePath()).canonicalFilePath()
                                               : QFileInfo(canonical).absolutePath();
    return (folder.isEmpty() ? file.absolutePath() : folder) + u'/' + QLatin1String(FolderName);
}

void EngineLockFolder::settleFor(const QString& location)
{
    // Fetched before qputenv below, because building the record looks at the variable: built
    // later, it would take our own value for one given from outside.
    ProcessLockFolder& process = processLockFolder();
    if (DatabaseLocation::isOnServer(location))
        return;
    const QString problem = accessProblem(location);
    if (!problem.isEmpty())
        throw DbError(problem);
    if (process.givenFromOutside)
        return;
    const QString folder = folderFor(location);
    // A database in a folder that does not exist: the engine says so, and no folder is made.
    if (!QFileInfo(QFileInfo(folder).absolutePath()).isDir())
        return;
    const QMutexLocker locked(&process.mutex);
    if (process.settled.isEmpty()) {
        // The folder is recorded only once it exists, so after a failure here the next call tries
        // again.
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

void EngineLockFolder::shareAfterUse() noexcept
{
    ProcessLockFolder& process = processLockFolder();
    const QMutexLocker locked(&process.mutex);
    if (process.settled.isEmpty())
        return;
    const QByteArray folder = QFile::encodeName(process.settled);
    struct stat folderState {
    };
    if (::stat(folder.constData(), &folderState) != 0 || !(folderState.st_mode & S_ISGID))
        return;
    const QFileInfoList files = QDir(process.settled).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& file : files) {
        const QByteArray path = QFile::encodeName(file.filePath());
        struct stat fileState {
        };
        // lstat does not follow symbolic links, so a link is skipped here instead of having its
        // target's group and mode changed.
        if (::lstat(path.constData(), &fileState) != 0 || !S_ISREG(fileState.st_mode))
            continue;
        if (fileState.st_uid != ::geteuid() && ::geteuid() != 0)
            continue; // another user's file: theirs to share
        // The group comes first: widening the mode before it would open the file to its old group.
        // Mode 0600 becomes 0660, and the owner stays.
        if (::chown(path.constData(), uid_t(-1), folderState.st_gid) == 0)
            ::chmod(path.constData(), (fileState.st_mode & 07777) | S_IRGRP | S_IWGRP);
    }
}

QString EngineLockFolder::accessProblem(const QString& databaseFile, bool writing)
{
    const QFileInfo file(databaseFile);
    const QString folder = file.absolutePath();
    const QString lockFolder = folder + u'/' + QLatin1String(FolderName);
    QString blocked;
    if (!usable(folder, X_OK))
        blocked = folder;
    else if (file.exists() && !usable(file.absoluteFilePath(), writing ? R_OK | W_OK : R_OK))
        blocked = file.absoluteFilePath();
    else if (writing && QFileInfo::exists(lockFolder) && !usable(lockFolder, W_OK | X_OK))
        blocked = lockFolder;
    struct stat state {
    };
    // A missing folder also fails the X_OK test, but then stat fails as well and nothing is
    // reported.
    if (blocked.isEmpty() || ::stat(QFile::encodeName(blocked).constData(), &state) != 0)
        return {};
    return QStringLiteral("Du (brugeren %1) har ikke adgang til %2.\n\n"
                          "Bed administratoren af denne pc om at føje dig til gruppen %3, som "
                          "filen tilhører (kommandoen: sudo adduser %1 %3). Log derefter ud "
                          "og ind igen, og start Mandrol.")
        .arg(userName(), QDir::toNativeSeparators(file.absoluteFilePath()),
             groupName(state.st_gid));
}

} // namespace mandrol::fb
