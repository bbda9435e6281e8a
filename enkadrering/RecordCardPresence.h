#pragma once

namespace mandrol
{

// True while a record card window (TfmSTAMKORT) exists, as a top-level window or inside the
// main window's MDI area.
bool isRecordCardOpen();

} // namespace mandrol
