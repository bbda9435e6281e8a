#include "shell/ExitGuard.h"

#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace mandrol
{

namespace
{

// Time for the last commit; a database that does not answer must not keep the process.
constexpr unsigned kLastWorkSeconds = 10;

std::function<void()> g_lastWork;
bool g_registered = false;

void onExit()
{
    if (!g_lastWork)
        return;
    const std::function<void()> lastWork = std::move(g_lastWork);
    g_lastWork = nullptr;
    ::signal(SIGALRM, SIG_DFL);
    ::alarm(kLastWorkSeconds);
    lastWork();
    ::_exit(EXIT_FAILURE);
}

} // namespace

void ExitGuard::arm(std::function<void()> lastWork)
{
    g_lastWork = std::move(lastWork);
    if (!g_registered)
        g_registered = std::atexit(onExit) == 0;
}

void ExitGuard::disarm()
{
    g_lastWork = nullptr;
}

} // namespace mandrol
