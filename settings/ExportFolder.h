#pragma once

#include <QString>

namespace mandrol
{

// The folder exported files are written to (EKSPORTMAPPE), kept ending in a path separator.
class ExportFolder
{
public:
    // Adds a separator when missing; an empty folder becomes a single separator.
    static QString withSeparator(const QString& folder);
    // Makes the folder when it does not exist yet, only its last level; false when it cannot
    // be made (the folder above is missing, no right to write there, a file of that name).
    static bool make(const QString& folder);
};

} // namespace mandrol
