/*
 * Enters the record card's windows in WindowRegistry, each under its class name with a kind and a
 * factory that creates a new window for the parent it is handed. Registration has to run before a
 * window is looked up by name.
 */
#include "recordcard/RecordCardWindows.h"

#include "recordcard/TfmADRKORT.h"
#include "recordcard/TfmANDENSOG.h"
#include "recordcard/TfmSLETTIDLIGERE.h"
#include "recordcard/TfmSTAMKORT.h"
#include "shell/WindowRegistry.h"

namespace mandrol
{

void registerRecordCardWindows()
{
    WindowRegistry::add(QStringLiteral("TfmSTAMKORT"), WindowRegistry::Kind::Child,
                        [](QWidget* parent) { return new TfmSTAMKORT(parent); });
    // No dialog while a record card is open: the main window then opens nothing.
    WindowRegistry::add(QStringLiteral("TfmSLETTIDLIGERE"), WindowRegistry::Kind::Modal,
                        [](QWidget* parent) -> QWidget* {
                            // Asked before the constructor runs, so a refusal creates nothing. The
                            // lambda spells out its return type because nullptr and the dialog
                            // pointer would deduce different ones.
                            if (TfmSLETTIDLIGERE::refusedWhileRecordCardOpen(parent))
                                return nullptr;
                            return new TfmSLETTIDLIGERE(parent);
                        });
    WindowRegistry::add(QStringLiteral("TfmANDENSOG"), WindowRegistry::Kind::Companion,
                        [](QWidget* parent) { return new TfmANDENSOG(parent); });
    WindowRegistry::add(QStringLiteral("TfmADRKORT"), WindowRegistry::Kind::Companion,
                        [](QWidget* parent) { return new TfmADRKORT(parent); });
}

} // namespace mandrol
