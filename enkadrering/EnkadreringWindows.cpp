/*
 * Adds the enkadrering dialog to the window registry as a modal window, with a factory that takes
 * the parent.
 */
#include "enkadrering/EnkadreringWindows.h"

#include "enkadrering/TfmBeregnEnkadrering.h"
#include "shell/WindowRegistry.h"

namespace mandrol
{

void registerEnkadreringWindows()
{
    WindowRegistry::add(QStringLiteral("TfmBeregnEnkadrering"), WindowRegistry::Kind::Modal,
                        [](QWidget* parent) { return new TfmBeregnEnkadrering(parent); });
}

} // namespace mandrol
