#pragma once

#include <QString>

namespace mandrol::fb
{

// The embedded engine's lock folder belongs to the database file: ".firebird-lock" beside it.
// Every program that opens the file through the engine so uses the same folder, and no user
// needs Firebird's own /tmp/firebird, which only root and the group firebird may use.
// FIREBIRD_LOCK, when set before, names the folder instead. The engine reads that variable
// once, when it is loaded, so a process keeps the folder of the first file it opens.
class EngineLockFolder
{
public:
    static constexpr auto EnvironmentVariable = "FIREBIRD_LOCK";
    static constexpr auto FolderName = ".firebird-lock";

    // The folder of a database file (symbolic links resolved, so that two names of one file
    // agree).
    static QString folderFor(const QString& databaseFile);

    // Before the embedded engine opens or makes a database: makes the file's folder the
    // process's lock folder the first time. Throws DbError when the folder cannot be made, or
    // when this process already locks through another file's folder. A location on a server
    // needs nothing.
    static void settleFor(const QString& location);

    // After the engine has ended in this process: where the lock folder is shared by a group
    // (its setgid bit), every lock file gets the folder's group with read and write for it,
    // whoever made it. The engine run as root hands its files to the user firebird; without
    // this, root's nightly backup would shut the group's users out.
    static void shareAfterUse() noexcept;

    // Why this user cannot use the database file (or read the file, when not writing), in
    // Danish with what to ask the administrator for; empty when nothing is in the way (or the
    // file is not there to look at).
    static QString accessProblem(const QString& databaseFile, bool writing = true);
};

} // namespace mandrol::fb
