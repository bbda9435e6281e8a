/*
 * Gives a configuration its key file at the path DataProtection derives, judging an existing one
 * by its presence alone and not by its content.
 */
#include "data/MachineKey.h"

#include "data/DataProtection.h"
#include "data/SetupError.h"

#include <QDir>
#include <QFileInfo>

namespace mandrol
{

bool MachineKey::ensureFor(const QString& configPath)
{
    const QString keyFile = DataProtection::keyFilePathFor(configPath);
    if (QFileInfo::exists(keyFile))
        return false;
    const QString folder = QFileInfo(keyFile).absolutePath();
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(folder))
        throw SetupError(QStringLiteral("Mappen %1 kan ikke oprettes.").arg(folder));
    QString error;
    if (!DataProtection::createKeyFile(keyFile, &error))
        throw SetupError(error);
    return true;
}

} // namespace mandrol
