#pragma once

namespace mandrol
{

// Registers the deadline list's window, TfmFRISTER.
void registerFristerWindows();

} // namespace mandrol
