#pragma once

#include <QString>

namespace mandrol
{

// Several office users of one PC share the database file through one group (for example
// "mandrol"): the database's folder and lock folder belong to the group with the setgid bit, so
// that every file made in them does too; the database may be read and written by the group,
// the configuration and its key read. Everybody else gets nothing: on one PC the file's
// permissions are the only boundary.
class GroupSharing
{
public:
    // Throws SetupError when the group does not exist or a file cannot be changed (run it as
    // root). The configuration and key are left alone when configPath is empty.
    static void share(const QString& databaseFile, const QString& configPath, const QString& group);
    // Mode bits of a file, for messages and tests ("2770").
    static QString modeText(const QString& path);
};

} // namespace mandrol
