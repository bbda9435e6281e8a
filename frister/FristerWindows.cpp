/*
 * Makes the deadline window known to the window registry by name, with a function that creates it
 * on demand.
 */
#include "frister/FristerWindows.h"

#include "frister/TfmFRISTER.h"
#include "shell/WindowRegistry.h"

namespace mandrol
{

void registerFristerWindows()
{
    WindowRegistry::add(QStringLiteral("TfmFRISTER"), WindowRegistry::Kind::Child,
                        [](QWidget* parent) { return new TfmFRISTER(parent); });
}

} // namespace mandrol
