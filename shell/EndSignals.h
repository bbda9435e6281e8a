#pragma once

#include <QObject>

class QSocketNotifier;

namespace mandrol
{

// Ends the run in order when the system asks the program to end (SIGTERM from a logout or a
// shutdown, SIGHUP, SIGINT), as closing the main window does: the dialogs and windows close and
// the event loops return, so that the normal end commits, detaches and stops the engine. The
// signal handler only writes a byte; everything else runs on the user-interface thread.
class EndSignals : public QObject
{
    Q_OBJECT

public:
    explicit EndSignals(QObject* parent = nullptr);
    ~EndSignals() override; // the signals get their default action again

    // Whether the system has asked the program to end.
    bool received() const { return m_received; }

private:
    void endRun();

    QSocketNotifier* m_notifier = nullptr;
    bool m_received = false;
};

} // namespace mandrol
