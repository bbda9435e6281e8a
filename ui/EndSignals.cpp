#include "ui/EndSignals.h"

#include <QApplication>
#include <QSocketNotifier>
#include <csignal>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace mandrol
{

namespace
{

void unblock()
{
    const sigset_t set = EndSignals::signalSet();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

} // namespace

sigset_t EndSignals::signalSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (int signal : {SIGTERM, SIGHUP, SIGINT})
        sigaddset(&set, signal);
    return set;
}

void EndSignals::block()
{
    const sigset_t set = signalSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    // A program started from here (the mail program for an e-mail address) must end at a
    // logout as usual; the mask is inherited across fork and exec.
    pthread_atfork(nullptr, nullptr, unblock);
}

EndSignals::EndSignals(QObject* parent) : QObject(parent)
{
    const sigset_t set = signalSet();
    m_descriptor = ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (m_descriptor < 0) {
        unblock(); // the signals keep their default action: the program ends, uncommitted
        return;
    }
    m_notifier = new QSocketNotifier(m_descriptor, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &EndSignals::endRun);
}

EndSignals::~EndSignals()
{
    delete m_notifier;
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

void EndSignals::endRun()
{
    signalfd_siginfo info;
    while (::read(m_descriptor, &info, sizeof info) == sizeof info) {
    }
    m_received = true;
    emit endRequested();
    // First the loops: a dialog that a closing window opens (an error in Danish) then returns
    // at once instead of waiting for a user who has logged out. Every loop running now ends,
    // and so does any that starts later.
    QCoreApplication::exit(0);
    QApplication::closeAllWindows();
}

} // namespace mandrol
