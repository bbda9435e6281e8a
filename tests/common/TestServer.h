#pragma once

#include "data/fb/Attachment.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace mandrol::test
{

// A Firebird server of the test's own, run as the current user on a free loopback port: its own
// configuration, lock folder and security database whose SYSDBA has a random password. It shares
// nothing with a system server or the embedded engine, so no root rights are needed.
class TestServer
{
public:
    TestServer();  // starts the server; throws std::runtime_error with the reason
    ~TestServer(); // stops it
    // Stops the server as a shutdown of its machine would; every connection to it is lost.
    void stop();
    // Starts the stopped server again on the same port, as after its machine came back.
    void restart() { start(); }
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // Why no server can run on this machine (a program is missing), or empty when one can.
    static QString unavailableReason();
    // The one server of the test process, started at the first call and stopped when the
    // application object ends.
    static TestServer& shared();

    // Connection parameters that reach the database file through this server, as its owner.
    fb::ConnectionParams params(const QString& databasePath) const;
    // The server's service manager, for the tools that work through it (fbsvcmgr).
    QString serviceManager() const;
    // The owner's (SYSDBA's) password, in the server's security database and in every
    // database that keeps its own users.
    QString ownerPassword() const { return m_password; }
    // The server's databases.conf, where a database is made its own security database.
    QString databasesConf() const;
    // The database at this path keeps its own users (those mandrol-admin prepare-server made).
    void keepOwnUsers(const QString& databasePath) const;

private:
    QProcessEnvironment environment() const;
    void writeConfiguration() const;
    void createSecurityDatabase() const;
    void start();
    bool waitUntilListening();

    QTemporaryDir m_dir;
    QString m_password;
    quint16 m_port = 0;
    QProcess m_server;
};

} // namespace mandrol::test
