#pragma once

#include <QString>

namespace mandrol
{

// The check of the settings' export folder before a file is written into it.
class ExportFolderCheck
{
public:
    // Throws ReportError when the folder is not set or does not exist: an empty folder would
    // mean the program's working folder, where the user would never find the file.
    static void requireExisting(const QString& folder);
};

} // namespace mandrol
