/*
 * Hands the database, the engine's lock folder, the configuration and its key over to one Unix
 * group, path by path. The group is looked up first and the database checked next, so a wrong name
 * stops the run before anything is changed. A later failure throws at once and leaves the changes
 * already made in place.
 */
#include "data/GroupSharing.h"

#include "data/DataProtection.h"
#include "data/SetupError.h"
#include "data/fb/EngineLockFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mandrol
{

namespace
{

constexpr mode_t kSharedFolder = S_ISGID | S_IRWXU | S_IRWXG;         // 2770
constexpr mode_t kSharedData = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP; // 0660
constexpr mode_t kSharedReading = S_IRUSR | S_IWUSR | S_IRGRP;        // 0640

void give(const QString& path, gid_t group, mode_t mode)
{
    // An owner of -1 leaves the owner as it is. The group goes before the mode because chown may
    // clear set-id bits, so chmod must have the last word.
    const QByteArray name = QFile::encodeName(path);
    if (::chown(name.constData(), uid_t(-1), group) != 0 || ::chmod(name.constData(), mode) != 0)
        throw SetupError(
            QStringLiteral("Rettighederne til %1 kan ikke ændres: %2. Kør "
                           "kommandoen som root.")
                .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(errno))));
}

gid_t groupId(const QString& group)
{
    const struct group* entry = ::getgrnam(group.toLocal8Bit().constData());
    if (!entry)
        throw SetupError(
            QStringLiteral("Gruppen %1 findes ikke. Opret den med: sudo addgroup %1").arg(group));
    return entry->gr_gid;
}

} // namespace

void GroupSharing::share(const QString& databaseFile, const QString& configPath,
                         const QString& group)
{
    const gid_t id = groupId(group);
    const QFileInfo database(databaseFile);
    if (!database.isFile())
        throw SetupError(QStringLiteral("Databasen %1 findes ikke.")
                             .arg(QDir::toNativeSeparators(databaseFile)));
    give(database.absolutePath(), id, kSharedFolder);
    give(database.absoluteFilePath(), id, kSharedData);
    const QString lockFolder = fb::EngineLockFolder::folderFor(databaseFile);
    // Made ahead when missing, so that files later made in it inherit the group.
    if (!QFileInfo::exists(lockFolder) && !QDir().mkdir(lockFolder))
        throw SetupError(QStringLiteral("Mappen %1 kan ikke oprettes.")
                             .arg(QDir::toNativeSeparators(lockFolder)));
    give(lockFolder, id, kSharedFolder);
    // The setgid bit works only on files made from now on; those already there are changed one by
    // one.
    for (const QFileInfo& file : QDir(lockFolder).entryInfoList(QDir::Files | QDir::Hidden))
        give(file.filePath(), id, kSharedData);
    if (configPath.isEmpty())
        return;
    give(configPath, id, kSharedReading);
    const QString key = DataProtection::keyFilePathFor(configPath);
    if (QFileInfo::exists(key))
        give(key, id, kSharedReading);
}

QString GroupSharing::modeText(const QString& path)
{
    struct stat state {
    };
    if (::stat(QFile::encodeName(path).constData(), &state) != 0)
        return {};
    // The mask drops the file type: a folder with st_mode 042770 gives "2770", a file with 0100660
    // gives "660".
    return QString::number(state.st_mode & 07777, 8);
}

} // namespace mandrol
