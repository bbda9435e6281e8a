/*
 * Calls every subsystem's registration function in turn, then adds the user window itself.
 */
#include "shell/TfmBRUGERE.h"
#include "shell/WindowRegistry.h"

// Each subsystem declares its registration function here and is called below.
namespace mandrol
{

// These declarations must match the definitions in name, namespace and signature; a mismatch shows
// up only at link time. A new subsystem needs both a declaration here and a call below.
void registerEnkadreringWindows();
void registerSettingsWindows();
void registerRecordCardWindows();
void registerCodeTableWindows();
void registerReportWindows();
void registerImportWindows();
void registerFristerWindows();

void registerAllWindows()
{
    registerEnkadreringWindows();
    registerSettingsWindows();
    registerRecordCardWindows();
    registerCodeTableWindows();
    registerReportWindows();
    registerImportWindows();
    registerFristerWindows();
    WindowRegistry::add(QStringLiteral("TfmBRUGERE"), WindowRegistry::Kind::Child,
                        [](QWidget* parent) { return new TfmBRUGERE(parent); });
}

} // namespace mandrol
