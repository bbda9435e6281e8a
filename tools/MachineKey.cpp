/*
 * Gives a configuration its key file: one that exists is left as it is and yields false, a newly
 * made one yields true, and a failure is thrown as AdminError.
 */
#include "tools/MachineKey.h"

#include "data/DataProtection.h"
#include "tools/AdminError.h"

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
    if (!QDir().mkpath(folder))
        throw AdminError(QStringLiteral("Mappen %1 kan ikke oprettes.").arg(folder));
    QString error;
    if (!DataProtection::createKeyFile(keyFile, &error))
        throw AdminError(error);
    return true;
}

} // namespace mandrol
