#pragma once

namespace mandrol
{

// Registers the fifteen code-table windows with the window registry.
void registerCodeTableWindows();

} // namespace mandrol
