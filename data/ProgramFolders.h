#pragma once

#include <QString>

namespace mandrol::ProgramFolders
{

// The program's own files are found relative to the running program, so that an installed
// package (bin/ beside share/), an unpacked one in any folder and a build folder all work.

// "RAPPORTER/" with the report templates: share/mandrol/ beside bin/, else beside the program.
QString templateFolder();

// The update scripts: share/mandrol/updates/ beside bin/, else the source tree's
// resources/updates/ is not known here, so the program's own folder.
QString updateScriptFolder();

// The user guide's start page: share/mandrol/brugervejledning/ beside bin/, else
// docs/brugervejledning/ in the build folder; empty when neither exists.
QString guideIndex();

// The same three lookups from a given program folder, for tests.
QString templateFolder(const QString& programFolder);
QString updateScriptFolder(const QString& programFolder);
QString guideIndex(const QString& programFolder);

} // namespace mandrol::ProgramFolders
