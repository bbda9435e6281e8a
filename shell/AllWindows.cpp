#include "shell/WindowRegistry.h"

// Each subsystem declares its registration function here and is called below.
namespace mandrol {

void registerEnkadreringWindows();
void registerSettingsWindows();
void registerRecordCardWindows();

void registerAllWindows()
{
    registerEnkadreringWindows();
    registerSettingsWindows();
    registerRecordCardWindows();
}

} // namespace mandrol
