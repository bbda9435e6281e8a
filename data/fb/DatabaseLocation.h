#pragma once

#include <QString>

namespace mandrol
{

// A database location as Firebird takes it: a file path (embedded engine) or a path on a
// server ("host:/path", "host/port:/path", "inet://host/path").
class DatabaseLocation
{
public:
    static bool isOnServer(const QString& location);
    // A local file path made absolute, so that the program finds it from any working folder;
    // a server location as given.
    static QString normalized(const QString& location);
    // The service manager that serves the location: "service_mgr" for a local file (the
    // embedded engine), else the same server's ("host:service_mgr", "inet://host/service_mgr").
    static QString serviceManager(const QString& location);
    // The database's path as the engine that runs a service takes it: without the server.
    static QString pathOnServer(const QString& location);

private:
    // The length of the server part, "host:" or "inet://host/"; 0 for a local file.
    static qsizetype serverPrefixLength(const QString& location);
};

} // namespace mandrol
