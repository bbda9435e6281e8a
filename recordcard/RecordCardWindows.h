#pragma once

namespace mandrol
{

// Makes the record card and its other search known to the main window.
void registerRecordCardWindows();

} // namespace mandrol
