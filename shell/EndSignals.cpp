#include "shell/EndSignals.h"

#include <QApplication>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace mandrol
{

namespace
{

constexpr std::array kEndSignals{SIGTERM, SIGHUP, SIGINT};

// The handler's end of the pair is written to, the notifier's end read from.
int g_pair[2] = {-1, -1};

extern "C" void onEndSignal(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    if (::write(g_pair[0], &byte, 1) < 0) {
        // A full pipe already holds a request: nothing is lost.
    }
    errno = savedErrno;
}

void setHandler(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kEndSignals)
        ::sigaction(signal, &action, nullptr);
}

} // namespace

EndSignals::EndSignals(QObject* parent) : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pair) != 0)
        return; // the signals keep their default action: the program ends, uncommitted
    ::fcntl(g_pair[0], F_SETFL, ::fcntl(g_pair[0], F_GETFL) | O_NONBLOCK);
    m_notifier = new QSocketNotifier(g_pair[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &EndSignals::endRun);
    setHandler(onEndSignal);
}

EndSignals::~EndSignals()
{
    if (!m_notifier)
        return;
    setHandler(SIG_DFL);
    delete m_notifier;
    ::close(g_pair[0]);
    ::close(g_pair[1]);
    g_pair[0] = g_pair[1] = -1;
}

void EndSignals::endRun()
{
    char bytes[16];
    while (::read(g_pair[1], bytes, sizeof bytes) == sizeof bytes) {
    }
    m_received = true;
    // A dialog waiting for an answer (the login among them) is closed like the main window;
    // QCoreApplication::exit then ends every running event loop and any that starts later.
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
}

} // namespace mandrol
