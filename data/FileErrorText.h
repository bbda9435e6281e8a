#pragma once

#include <QString>

namespace mandrol
{

// A file the program could not write, in words office staff understand: whether the drive is
// full, the folder is closed for writing or missing, and what to do; the system's own reason
// where none of these is seen.
class FileErrorText
{
public:
    // `bytesNeeded` is the size the file would have had.
    static QString notWritten(const QString& path, qint64 bytesNeeded, const QString& systemReason);
    // Only the cause in the folder of `path` with what to do; empty when none is seen there.
    static QString whyNotWritten(const QString& path, qint64 bytesNeeded);

private:
    static bool canCreateFileIn(const QString& folder);
};

} // namespace mandrol
