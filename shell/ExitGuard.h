#pragma once

#include <functional>

namespace mandrol
{

// Should exit() be called in the middle of the run (the toolkit does so when the connection to
// the display is lost), the run's work is committed and the process ends at once, before the
// database library's own exit handlers run: they would roll the work back, and they can spin
// on an EINTR left in errno.
class ExitGuard
{
public:
    // From now until disarm(), an exit() runs `lastWork` and ends the process. Arm it after the
    // first connection, so that it runs before the handlers the engine registered.
    static void arm(std::function<void()> lastWork);
    // The run ends in order: exit() goes its normal way again.
    static void disarm();
};

} // namespace mandrol
