#include "data/HeapReuse.h"
#include "data/fb/FbApi.h"
#include "shell/Startup.h"
#include "shell/TimeZone.h"
#include "ui/EndSignals.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Before any thread exists, so that every thread inherits the blocked signals.
    mandrol::EndSignals::block();
    mandrol::TimeZone::settle();
    mandrol::HeapReuse::settle();
    // The application name stays the executable's name: the single-copy lock compares them
    // to tell a crashed copy's lock from a running one.
    QApplication application(argc, argv);
    const int exitCode = mandrol::Startup().run(application);
    // The run has committed and detached; the engine stops here, in the normal flow, and not
    // in an exit handler, where it can hang.
    mandrol::fb::shutdownEngine();
    return exitCode;
}
