#include "shell/SingleCopy.h"

#include "ui/MessageService.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QStandardPaths>
#include <unistd.h>

namespace mandrol
{

namespace
{

const QByteArray ActivateRequest = QByteArrayLiteral("activate\n");
constexpr int SocketTimeoutMs = 2000;

} // namespace

SingleCopy::SingleCopy(QObject* parent) : QObject(parent), m_lock(lockFilePath())
{
    // Only a lock whose process is gone is stale; a copy may run for weeks.
    m_lock.setStaleLockTime(0);
}

SingleCopy::~SingleCopy()
{
    if (m_server)
        m_server->close();
}

QString SingleCopy::lockFilePath()
{
    return QDir(folder()).filePath(baseName() + QStringLiteral(".lock"));
}

QString SingleCopy::serverName()
{
    return QDir(folder()).filePath(baseName() + QStringLiteral(".socket"));
}

// The user's own runtime folder, which no other user can write into, where the session has
// one; else the temporary folder.
QString SingleCopy::folder()
{
    const QString runtime = qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")
                                ? QString()
                                : QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

// One copy per user and display: another user, or the same user in a second session on a
// terminal server, runs a copy of their own. The user's number is in the name as well, should
// the folder be the shared temporary folder.
QString SingleCopy::baseName()
{
    return QStringLiteral("Mandrol-%1-%2").arg(::getuid()).arg(displayName());
}

// ":0" and ":0.0" are the same display; characters a file name cannot hold are replaced.
QString SingleCopy::displayName()
{
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    display.remove(QRegularExpression(QStringLiteral("\\.[0-9]+$")));
    display.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    return display;
}

bool SingleCopy::claim()
{
    if (m_lock.tryLock(0)) {
        listen();
        return true;
    }
    MessageService::warning(QStringLiteral("MandROL"),
                            QStringLiteral("MandROL er allerede startet. \n\nDer skiftes nu til "
                                           "tidligere startet version."));
    askRunningCopyToActivate();
    return false;
}

void SingleCopy::listen()
{
    m_server = new QLocalServer(this);
    // We hold the lock, so a socket left here belongs to a copy that has crashed.
    QLocalServer::removeServer(serverName());
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            const auto readRequest = [this, socket] {
                if (socket->readAll().contains(ActivateRequest.trimmed()))
                    emit activationRequested();
            };
            connect(socket, &QLocalSocket::readyRead, this, readRequest);
            // A short request may arrive together with the disconnection.
            connect(socket, &QLocalSocket::disconnected, this, [socket, readRequest] {
                readRequest();
                socket->deleteLater();
            });
        }
    });
    m_server->listen(serverName());
}

void SingleCopy::askRunningCopyToActivate()
{
    QLocalSocket socket;
    socket.connectToServer(serverName());
    if (!socket.waitForConnected(SocketTimeoutMs))
        return;
    socket.write(ActivateRequest);
    socket.waitForBytesWritten(SocketTimeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(SocketTimeoutMs);
}

} // namespace mandrol
