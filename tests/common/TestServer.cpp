/*
 * Runs a private Firebird server process for the tests inside a temporary folder. The constructor
 * picks a password and a port, writes the configuration, creates the security database with isql
 * and then starts the server; each step needs what the one before it left. start() waits until the
 * port accepts a connection, so a finished object can be used at once, and a failed step throws
 * through fail(). Stopping keeps the folder, port and password, which is what lets restart() bring
 * back the same server.
 */
#include "common/TestServer.h"

#include "data/ServerPreparation.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>

#include <arpa/inet.h>
#include <csignal>
#include <memory>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace mandrol::test
{

namespace
{

const QString kServerProgram = QStringLiteral("/usr/sbin/firebird");
const QString kIsqlProgram = QStringLiteral("isql-fb");
const QString kSystemRoot = QStringLiteral("/etc/firebird/3.0");
constexpr int kStartSeconds = 15;

[[noreturn]] void fail(const QString& reason)
{
    throw std::runtime_error(("Firebird test server: " + reason).toStdString());
}

sockaddr_in loopback(quint16 port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A port the kernel has just handed out is free for the moment the server needs to bind it.
quint16 freeLoopbackPort()
{
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 asks the kernel to choose. getsockname() then overwrites the address with the chosen
    // port in network byte order, hence the ntohs() at the end.
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof(address);
    const bool ok = sock >= 0 &&
                    ::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                    ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    // Closing gives the port back so that the server can bind it. The socket is closed before the
    // failure is reported, so a failed bind does not leak it.
    if (sock >= 0)
        ::close(sock);
    if (!ok)
        fail(QStringLiteral("no free loopback port"));
    return ntohs(address.sin_port);
}

bool accepts(quint16 port)
{
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    if (sock < 0)
        return false;
    const sockaddr_in address = loopback(port);
    // On loopback a connection is refused at once while nobody listens, so a caller can poll with
    // this without long waits.
    const bool ok =
        ::connect(sock, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(sock);
    return ok;
}

void writeFile(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    // write() returns -1 on an error, which never equals a size, so one comparison covers both an
    // error and a short write.
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        fail(QStringLiteral("cannot write ") + path);
}

// An unreadable file gives an empty array instead of an exception, so that fetching the log for an
// error message cannot hide the error itself.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString randomPassword()
{
    // Srp accepts long passwords; hex keeps it free of quoting.
    QByteArray bytes(16, '\0');
    // bounded(256) gives 0 to 255, so the 16 bytes become 32 hex digits.
    for (auto& byte : bytes)
        byte = char(QRandomGenerator::system()->bounded(256));
    return QString::fromLatin1(bytes.toHex());
}

} // namespace

// If a step below throws, the destructor does not run; a server already started is then killed by
// the destructor of the QProcess member.
TestServer::TestServer() : m_password(randomPassword()), m_port(freeLoopbackPort())
{
    if (!m_dir.isValid())
        fail(QStringLiteral("no temporary folder"));
    writeConfiguration();
    createSecurityDatabase();
    start();
}

TestServer::~TestServer()
{
    stop();
}

void TestServer::stop()
{
    // Lets the destructor call this again after a test has stopped the server itself.
    if (m_server.state() == QProcess::NotRunning)
        return;
    // SIGTERM gives the server ten seconds to close its databases in order; only after that is it
    // killed.
    m_server.terminate();
    if (!m_server.waitForFinished(10000)) {
        m_server.kill();
        m_server.waitForFinished();
    }
}

QString TestServer::unavailableReason()
{
    if (!QFile::exists(kServerProgram))
        return kServerProgram + QStringLiteral(" is missing (package firebird3.0-server)");
    if (QStandardPaths::findExecutable(kIsqlProgram).isEmpty())
        return kIsqlProgram + QStringLiteral(" is missing (package firebird3.0-utils)");
    return {};
}

TestServer& TestServer::shared()
{
    // A pointer rather than a plain static object, so that the routine below can destroy the
    // server early. If the constructor throws, the pointer stays null and the next call tries
    // again.
    static std::unique_ptr<TestServer> server;
    if (!server) {
        server = std::make_unique<TestServer>();
        // Stopped while the process can still wait for it, not among the static destructors.
        qAddPostRoutine([] { server.reset(); });
    }
    return *server;
}

fb::ConnectionParams TestServer::params(const QString& databasePath) const
{
    return {QStringLiteral("127.0.0.1/%1:%2").arg(m_port).arg(databasePath),
            QStringLiteral("SYSDBA"), m_password};
}

QString TestServer::serviceManager() const
{
    return QStringLiteral("127.0.0.1/%1:service_mgr").arg(m_port);
}

QString TestServer::databasesConf() const
{
    return m_dir.filePath(QStringLiteral("root/databases.conf"));
}

void TestServer::keepOwnUsers(const QString& databasePath) const
{
    ServerPreparation::registerDatabase(databasesConf(), databasePath);
}

void TestServer::writeConfiguration() const
{
    QDir().mkpath(m_dir.filePath(QStringLiteral("root")));
    QDir().mkpath(m_dir.filePath(QStringLiteral("lock")));
    // The port must be known by now, since the server learns it only from this file. The security
    // database named here does not exist until createSecurityDatabase() has run.
    const QString config = QStringLiteral("RemoteServicePort = %1\n"
                                          "RemoteBindAddress = 127.0.0.1\n"
                                          "SecurityDatabase = %2\n"
                                          "UdfAccess = None\n")
                               .arg(m_port)
                               .arg(m_dir.filePath(QStringLiteral("security.fdb")));
    writeFile(m_dir.filePath(QStringLiteral("root/firebird.conf")), config.toUtf8());
    writeFile(m_dir.filePath(QStringLiteral("root/databases.conf")), {});
    for (const auto* name : {"plugins.conf", "fbintl.conf"}) {
        const QString from = kSystemRoot + '/' + QLatin1String(name);
        // A file the system lacks is skipped. QFile::copy() refuses to overwrite, so this method
        // can run only once per folder.
        if (QFile::exists(from) &&
            !QFile::copy(from, m_dir.filePath("root/" + QLatin1String(name))))
            fail(QStringLiteral("cannot copy ") + from);
    }
}

QProcessEnvironment TestServer::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // FIREBIRD names the folder where firebird.conf is looked up. isql and the server both get
    // this environment, so they agree on the configuration and the security database.
    environment.insert(QStringLiteral("FIREBIRD"), m_dir.filePath(QStringLiteral("root")));
    environment.insert(QStringLiteral("FIREBIRD_LOCK"), m_dir.filePath(QStringLiteral("lock")));
    return environment;
}

// The security database is opened by the embedded engine of isql, under the private
// configuration, so SYSDBA gets its password there without touching the system's users.
void TestServer::createSecurityDatabase() const
{
    QProcess isql;
    isql.setProcessEnvironment(environment());
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QStandardPaths::findExecutable(kIsqlProgram), {QStringLiteral("-q")});
    // SET BAIL ON makes isql stop at the first error with a non-zero exit code, which the check
    // below relies on.
    const QString script = QStringLiteral("SET BAIL ON;\n"
                                          "CREATE DATABASE '%1' USER 'SYSDBA';\n"
                                          "CREATE USER SYSDBA PASSWORD '%2' USING PLUGIN Srp;\n"
                                          "COMMIT;\n")
                               .arg(m_dir.filePath(QStringLiteral("security.fdb")), m_password);
    isql.write(script.toUtf8());
    // The end of input is what makes isql finish; without it, isql would wait for more statements
    // until the 30 seconds are up.
    isql.closeWriteChannel();
    if (!isql.waitForFinished(30000) || isql.exitCode() != 0)
        fail(QStringLiteral("cannot create the security database: ") +
             QString::fromLocal8Bit(isql.readAll()));
}

void TestServer::start()
{
    m_server.setProcessEnvironment(environment());
    // A file, not a pipe: nobody reads the server's output while the tests run.
    const QString log = m_dir.filePath(QStringLiteral("server.log"));
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    m_server.setStandardOutputFile(log);
    // A test that crashes must not leave its server running.
    m_server.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_server.start(kServerProgram, {});
    if (!m_server.waitForStarted(kStartSeconds * 1000))
        fail(QStringLiteral("cannot start ") + kServerProgram);
    // waitForStarted() tells only that the process runs; the port opens somewhat later.
    if (!waitUntilListening())
        fail(QStringLiteral("not listening on port %1: %2")
                 .arg(m_port)
                 .arg(QString::fromLocal8Bit(contentsOf(log))));
}

bool TestServer::waitUntilListening()
{
    // One try every 50 ms for 15 seconds, so about 300 at most. The result is returned rather than
    // thrown so that start() can add the server's log to the message.
    const QDeadlineTimer deadline(kStartSeconds * 1000);
    while (!deadline.hasExpired()) {
        if (m_server.state() != QProcess::Running)
            return false;
        if (accepts(m_port))
            return true;
        QThread::msleep(50);
    }
    return false;
}

} // namespace mandrol::test
