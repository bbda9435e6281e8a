#include "tools/DatabaseLocation.h"

#include <QFileInfo>

namespace mandrol
{

// Firebird's own reading: a colon after the first character names a server ("host:path",
// "host/port:path"), except a Windows drive letter.
bool DatabaseLocation::isOnServer(const QString& location)
{
    if (location.contains(QStringLiteral("://")) || location.startsWith(QStringLiteral("\\\\")))
        return true;
    const qsizetype colon = location.indexOf(':');
    const bool driveLetter = colon == 1 && location.at(0).isLetter();
    return colon > 0 && !driveLetter;
}

QString DatabaseLocation::normalized(const QString& location)
{
    return isOnServer(location) ? location : QFileInfo(location).absoluteFilePath();
}

} // namespace mandrol
