#pragma once

#include <QString>

namespace mandrol
{

// The program's version information, taken from the build.
class ProgramVersion
{
public:
    // Four numbers "major.minor.release.build"; parts the build does not give are 0.
    static QString productVersion();
    static QString legalCopyright();
    static QString comments();
};

} // namespace mandrol
