/*
 * Runs the work once through GuardedCommand; later calls do nothing.
 */
#include "ui/FirstShow.h"

#include "ui/GuardedCommand.h"

namespace mandrol
{

void FirstShow::run(const std::function<void()>& work)
{
    if (m_done)
        return;
    // Set before the work, so neither a failure nor a nested call repeats it.
    m_done = true;
    GuardedCommand::run(work);
}

} // namespace mandrol
