#include "data/fb/FbApi.h"

#include <QByteArray>

namespace mandrol::fb {

Firebird::IMaster* master()
{
    static Firebird::IMaster* instance = Firebird::fb_get_master_interface();
    return instance;
}

Firebird::IUtil* util()
{
    return master()->getUtilInterface();
}

Firebird::IProvider* provider()
{
    static Firebird::IProvider* instance = master()->getDispatcher();
    return instance;
}

void shutdownEngine()
{
    call([](Firebird::ThrowStatusWrapper& status) {
        provider()->shutdown(&status, 0, fb_shutrsn_app_stopped);
    });
}

void throwStatus(Firebird::IStatus* status)
{
    QByteArray buffer(4096, '\0');
    util()->formatStatus(buffer.data(), static_cast<unsigned>(buffer.size()), status);
    const QString message = QString::fromUtf8(buffer.constData()).trimmed();
    throw DbError(message.isEmpty() ? QStringLiteral("Ukendt databasefejl.") : message);
}

} // namespace mandrol::fb
