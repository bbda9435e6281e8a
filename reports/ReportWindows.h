#pragma once

namespace mandrol
{

// Registers the criteria window with the main window's "&Udskrifter" commands.
void registerReportWindows();

} // namespace mandrol
