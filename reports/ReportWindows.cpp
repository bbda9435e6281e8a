/*
 * Registers TfmKRITERIER as a modal window, with a factory that makes a new one for each call.
 */
#include "reports/ReportWindows.h"

#include "reports/TfmKRITERIER.h"
#include "shell/WindowRegistry.h"

namespace mandrol
{

void registerReportWindows()
{
    WindowRegistry::add(QStringLiteral("TfmKRITERIER"), WindowRegistry::Kind::Modal,
                        [](QWidget* parent) { return new TfmKRITERIER(parent); });
}

} // namespace mandrol
