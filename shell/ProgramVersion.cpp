/*
 * Turns the build's version text into a fixed four-part number and holds the program's descriptive
 * texts.
 */
#include "shell/ProgramVersion.h"

#include <QStringList>

namespace mandrol
{

QString ProgramVersion::productVersion()
{
    const QStringList given = QStringLiteral(MANDROL_VERSION).split(QLatin1Char('.'));
    int parts[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4 && i < given.size(); ++i)
        parts[i] = given[i].toInt();
    return QString::asprintf("%d.%d.%d.%d", parts[0], parts[1], parts[2], parts[3]);
}

QString ProgramVersion::legalCopyright()
{
    return QStringLiteral("Copyright © 2026 MandROL-udviklerne. Alle rettigheder forbeholdes.");
}

QString ProgramVersion::comments()
{
    return QStringLiteral("Personeladministration for kompagniets kontor: stamkort, "
                          "kodetabeller, udskrifter og brugere.");
}

} // namespace mandrol
