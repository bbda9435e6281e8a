#pragma once

namespace mandrol
{

// Registers the enkadrering calculation for the main window's command.
void registerEnkadreringWindows();

} // namespace mandrol
