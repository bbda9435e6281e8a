#include "tools/DatabaseLocation.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace mandrol
{

bool DatabaseLocation::isOnServer(const QString& location)
{
    if (location.contains(QStringLiteral("://")))
        return true;
    const qsizetype colon = location.indexOf(':');
    const qsizetype slash = location.indexOf(QRegularExpression(QStringLiteral("[/\\\\]")));
    // A colon at index 1 is a Windows drive letter ("C:\...").
    return colon > 1 && (slash < 0 || colon < slash);
}

QString DatabaseLocation::normalized(const QString& location)
{
    return isOnServer(location) ? location : QFileInfo(location).absoluteFilePath();
}

} // namespace mandrol
