#pragma once

#include <QObject>
#include <csignal>

class QSocketNotifier;

namespace mandrol
{

// Ends the run in order when the system asks the program to end (SIGTERM from a logout or a
// shutdown, SIGHUP, SIGINT), as closing the main window does: the event loops return and the
// windows close, so that the normal end commits, detaches and stops the engine. The signals
// are blocked in every thread and read from a descriptor on the user-interface thread, so no
// handler of the database library's runs and no system call of any thread is interrupted.
class EndSignals : public QObject
{
    Q_OBJECT

public:
    // Blocks the signals in the calling thread and in every thread it starts later; call it
    // first in main, before any thread exists. A child started through fork (QDesktopServices,
    // QProcess::startDetached) gets them back; QProcess::start runs no fork handlers, so such a
    // child needs a child-process modifier that unblocks them.
    static void block();

    // SIGTERM, SIGHUP and SIGINT.
    static sigset_t signalSet();

    explicit EndSignals(QObject* parent = nullptr);
    ~EndSignals() override;

    // Whether the system has asked the program to end.
    bool received() const { return m_received; }

signals:
    // Before the loops end and the windows close: the moment to stop waiting for any click.
    void endRequested();

private:
    void endRun();

    int m_descriptor = -1;
    QSocketNotifier* m_notifier = nullptr;
    bool m_received = false;
};

} // namespace mandrol
