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

void shutdownEngine() noexcept
{
    constexpr int kApplicationStopped = -3; // the client library's fb_shutrsn_app_stopped
    constexpr unsigned kShutdownMs = 3000;  // 0 would wait without end
    try {
        call([](Firebird::ThrowStatusWrapper& status) {
            provider()->shutdown(&status, kShutdownMs, kApplicationStopped);
        });
    } catch (const DbError&) {
        // The process ends now; the operating system releases what is left.
    }
}

void throwStatus(Firebird::IStatus* status)
{
    QByteArray buffer(4096, '\0');
    util()->formatStatus(buffer.data(), static_cast<unsigned>(buffer.size()), status);
    const QString message = QString::fromUtf8(buffer.constData()).trimmed();
    throw DbError(message.isEmpty() ? QStringLiteral("Ukendt databasefejl.") : message);
}

} // namespace mandrol::fb
