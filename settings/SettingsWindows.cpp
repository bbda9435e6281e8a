/*
 * Registers the settings dialog under its class name; the factory builds it only when called, with
 * the caller's parent widget.
 */
#include "settings/SettingsWindows.h"

#include "settings/TfmINDSTILLINGER.h"
#include "shell/WindowRegistry.h"

namespace mandrol
{

void registerSettingsWindows()
{
    WindowRegistry::add(QStringLiteral("TfmINDSTILLINGER"), WindowRegistry::Kind::Modal,
                        [](QWidget* parent) { return new TfmINDSTILLINGER(parent); });
}

} // namespace mandrol
