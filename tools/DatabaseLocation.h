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
};

} // namespace mandrol
