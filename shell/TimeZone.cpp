/*
 * Sets TZ only when it is absent, then calls tzset() so the C library takes it up.
 */
#include "shell/TimeZone.h"

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

namespace mandrol
{

void TimeZone::settle()
{
    if (qEnvironmentVariableIsSet("TZ"))
        return;
    qputenv("TZ", ":/etc/localtime");
    tzset();
}

} // namespace mandrol
