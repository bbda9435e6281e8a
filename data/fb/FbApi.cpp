#include "data/fb/FbApi.h"

#include "data/fb/EngineLockFolder.h"

#include <QByteArray>

namespace mandrol::fb
{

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
    EngineLockFolder::shareAfterUse();
}

namespace
{

struct StatusCodes {
    QList<long> errors;
    int systemError = 0;
};

// The error codes of a status vector and the system's error number in it; the other arguments
// between them are skipped.
StatusCodes statusCodes(Firebird::IStatus* status)
{
    StatusCodes codes;
    const intptr_t* item = status->getErrors();
    while (item && *item != isc_arg_end) {
        const intptr_t type = *item++;
        if (type == isc_arg_gds)
            codes.errors.append(long(*item));
        else if (type == isc_arg_unix)
            codes.systemError = int(*item);
        item += type == isc_arg_cstring ? 2 : 1;
    }
    return codes;
}

} // namespace

void throwStatus(Firebird::IStatus* status)
{
    QByteArray buffer(4096, '\0');
    util()->formatStatus(buffer.data(), static_cast<unsigned>(buffer.size()), status);
    const QString message = QString::fromUtf8(buffer.constData()).trimmed();
    StatusCodes codes = statusCodes(status);
    throw DbError(message.isEmpty() ? QStringLiteral("Ukendt databasefejl.") : message,
                  std::move(codes.errors), codes.systemError);
}

} // namespace mandrol::fb
