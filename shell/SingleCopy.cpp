#include "shell/SingleCopy.h"

#include "ui/MessageService.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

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
    return QDir(QDir::tempPath()).filePath(QStringLiteral("Mandrol.lock"));
}

QString SingleCopy::serverName()
{
    // Relative names are made in the temporary folder, beside the lock.
    return QDir(QDir::tempPath()).filePath(QStringLiteral("Mandrol.socket"));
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
