#include "settings/ExportFolder.h"

#include <QDir>
#include <QFileInfo>

namespace mandrol
{

QString ExportFolder::withSeparator(const QString& folder)
{
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QDir::separator()))
        return folder;
    return folder + QDir::separator();
}

bool ExportFolder::make(const QString& folder)
{
    // QDir::mkdir makes one level only, which is what is wanted.
    return QFileInfo(folder).isDir() || QDir().mkdir(folder);
}

} // namespace mandrol
