#pragma once

#include <QString>

namespace mandrol {

// The export folder of the settings, which every file output writes into.
class ExportFolder
{
public:
    // Throws ReportError when the folder is not set or does not exist: an empty folder would
    // mean the program's working folder, where the user would never find the file.
    static void requireExisting(const QString& folder);
};

} // namespace mandrol
