#pragma once

#include "data/DatabaseCreator.h"
#include "data/fb/Attachment.h"

#include <QString>

namespace mandrol
{

// The program's first start on a computer without a configuration: a database and a
// configuration of the user's own, or a configuration for a database on a server. Both are
// written as mandrol-admin's create-database and init-config write them.
class FirstInstallation
{
public:
    // $XDG_DATA_HOME/mandrol/mandrol.fdb (~/.local/share/mandrol/mandrol.fdb).
    static QString ownDatabasePath();

    // A new database at ownDatabasePath() and its configuration at ConfigFile::ownPath().
    // Throws SetupError; a database made here is removed again when the configuration cannot
    // be written, so the first start can simply be repeated.
    static void newDatabase(const QString& firstAdminPassword, DatabaseCreator::Contents contents);

    // Writes the configuration at ConfigFile::ownPath(), naming the database on the server
    // only: the login tries it with the user's own name and password. Throws SetupError when
    // the configuration cannot be written.
    static void serverDatabase(const QString& location);
};

} // namespace mandrol
