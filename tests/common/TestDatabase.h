#pragma once

#include "data/fb/Attachment.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

namespace mandrol::test
{

class TestServer;

// A fresh embedded database with the program's schema, in a temporary folder that is removed
// with the object. The schema is built once per test process and copied for each database.
class TestDatabase
{
public:
    TestDatabase();

    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }
    fb::ConnectionParams params() const;
    std::unique_ptr<fb::Attachment> connect() const;
    // What another workstation sees: asked on a connection of its own, committed rows only.
    QVariant committedScalar(const QString& sql, const QVariantList& params = {}) const;

    // Runs an update-script file (for example the sample company) against this database.
    void runScript(const QString& scriptPath) const;

    // MANDROL_TEST_SERVER=1 makes every test database reached through the process's private
    // server on loopback instead of the embedded engine.
    static constexpr auto ServerModeVariable = "MANDROL_TEST_SERVER";
    static bool serverMode();
    // How a test reaches the database file at `path` in the current mode.
    static fb::ConnectionParams paramsFor(const QString& path);

    // In server mode every test database keeps its own users: the owner SYSDBA (the test
    // server's password) and the first administrator SYSADM with this password, level 0.
    static QString firstAdminPassword() { return QStringLiteral("Første-kode1"); }
    // Makes this file keep its own users, as above, for a server of the test's own; call it
    // before that server opens the file.
    void serveThrough(const TestServer& server);

    static QString schemaFile();
    // Run right after the schema, as a new database gets it.
    static QString changeRecordFile();
    static QString sampleCompanyFile();

private:
    QTemporaryDir m_dir;
    QString m_path;
};

} // namespace mandrol::test
