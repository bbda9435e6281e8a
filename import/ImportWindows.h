#pragma once

namespace mandrol
{

// Registers the DeMars import for the main window's command.
void registerImportWindows();

} // namespace mandrol
