#pragma once

#include <QLockFile>
#include <QObject>

class QLocalServer;

namespace mandrol
{

// Keeps a second copy of the program from running for the same user on the same display: a
// lock file in the user's runtime folder (one left by a crashed copy is taken over) and a
// local socket through which a second copy asks the first to come to the front.
class SingleCopy : public QObject
{
    Q_OBJECT

public:
    explicit SingleCopy(QObject* parent = nullptr);
    ~SingleCopy() override;

    // True when this is the only copy; it then holds the lock until it is destroyed.
    // Otherwise tells the user, asks the running copy to come to the front and returns false.
    bool claim();

    static QString lockFilePath();
    static QString serverName();

signals:
    // A second copy was started and asks this one to come to the front.
    void activationRequested();

private:
    static QString folder();
    static QString baseName();
    static QString displayName();
    void listen();
    static void askRunningCopyToActivate();

    QLockFile m_lock;
    QLocalServer* m_server = nullptr;
};

} // namespace mandrol
