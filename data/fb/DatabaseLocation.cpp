/*
 * Tells server locations from local paths by their spelling alone and cuts off the server part at
 * serverPrefixLength(), which serviceManager() and pathOnServer() share.
 */
#include "data/fb/DatabaseLocation.h"

#include "data/fb/BackupService.h"

#include <QFileInfo>

namespace mandrol
{

// Firebird's own reading: a colon after the first character names a server ("host:path",
// "host/port:path"), except a Windows drive letter.
bool DatabaseLocation::isOnServer(const QString& location)
{
    if (location.contains(QStringLiteral("://")) || location.startsWith(QStringLiteral("\\\\")))
        return true;
    // Without a colon this is -1 and the path is local. "C:/a.fdb" has its colon at 1 after a
    // letter and is local too; "db:/a.fdb" has it at 2 and is on a server.
    const qsizetype colon = location.indexOf(':');
    const bool driveLetter = colon == 1 && location.at(0).isLetter();
    return colon > 0 && !driveLetter;
}

QString DatabaseLocation::normalized(const QString& location)
{
    return isOnServer(location) ? location : QFileInfo(location).absoluteFilePath();
}

QString DatabaseLocation::serviceManager(const QString& location)
{
    return location.left(serverPrefixLength(location)) +
           QLatin1String(fb::BackupService::EmbeddedServiceManager);
}

QString DatabaseLocation::pathOnServer(const QString& location)
{
    const qsizetype prefix = serverPrefixLength(location);
    return prefix == 0 ? normalized(location) : location.mid(prefix);
}

qsizetype DatabaseLocation::serverPrefixLength(const QString& location)
{
    if (!isOnServer(location))
        return 0;
    const qsizetype scheme = location.indexOf(QStringLiteral("://"));
    if (scheme >= 0) {
        const qsizetype slash = location.indexOf('/', scheme + 3);
        return slash < 0 ? location.size() : slash + 1;
    }
    return location.indexOf(':') + 1;
}

} // namespace mandrol
