#pragma once

namespace mandrol
{

// Registers the settings window for the main window's command.
void registerSettingsWindows();

} // namespace mandrol
