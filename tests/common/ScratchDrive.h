#pragma once

#include <QString>
#include <QTemporaryDir>

namespace mandrol::test
{

// A small drive of the test's own (a tmpfs mounted on a temporary folder) that can be filled up
// or made read-only, as an office's USB stick or network drive can be. Mounting needs root.
class ScratchDrive
{
public:
    explicit ScratchDrive(int kilobytes = 64);
    ~ScratchDrive(); // unmounts

    // Why no drive could be mounted, or empty when it is there.
    QString unavailableReason() const { return m_problem; }
    QString path() const { return m_dir.path(); }

    // Fills the drive with a file until no byte is left.
    bool fill();
    bool makeReadOnly();
    // Gives the drive more room, as freeing space on it does.
    bool resize(int kilobytes);

private:
    QTemporaryDir m_dir;
    QString m_options;
    QString m_problem;
    bool m_mounted = false;
};

} // namespace mandrol::test
