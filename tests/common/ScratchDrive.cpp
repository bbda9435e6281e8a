/*
 * Mounts a tmpfs of limited size on a temporary folder, so that tests can meet a full or read-only
 * drive. The constructor notes in m_mounted whether it worked; the other operations fail without
 * it, and the destructor unmounts only what was mounted.
 */
#include "common/ScratchDrive.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

namespace mandrol::test
{

namespace
{

// Reads errno, so call it straight after the failed call.
QString systemError(const char* what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what),
                                        QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

ScratchDrive::ScratchDrive(int kilobytes) : m_options(QStringLiteral("size=%1k").arg(kilobytes))
{
    if (!m_dir.isValid()) {
        m_problem = QStringLiteral("no temporary folder");
        return;
    }
    m_mounted = ::mount("tmpfs", QFile::encodeName(path()).constData(), "tmpfs", 0,
                        m_options.toLatin1().constData()) == 0;
    if (!m_mounted)
        m_problem = systemError("cannot mount a tmpfs (root is needed)");
}

ScratchDrive::~ScratchDrive()
{
    // MNT_DETACH works even with files still open. It runs before m_dir is destroyed and removes
    // the folder.
    if (m_mounted)
        ::umount2(QFile::encodeName(path()).constData(), MNT_DETACH);
}

bool ScratchDrive::fill()
{
    // Unbuffered, so that write() itself reports the full drive.
    QFile filler(path() + QStringLiteral("/fyld"));
    if (!m_mounted || !filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
    // The last partial block: byte by byte up to the end.
    while (filler.write("x", 1) == 1) {
    }
    return true;
}

bool ScratchDrive::resize(int kilobytes)
{
    // Kept for makeReadOnly(), which remounts with the same size.
    m_options = QStringLiteral("size=%1k").arg(kilobytes);
    return m_mounted && ::mount("tmpfs", QFile::encodeName(path()).constData(), "tmpfs", MS_REMOUNT,
                                m_options.toLatin1().constData()) == 0;
}

bool ScratchDrive::makeReadOnly()
{
    return m_mounted && ::mount("tmpfs", QFile::encodeName(path()).constData(), "tmpfs",
                                MS_REMOUNT | MS_RDONLY, m_options.toLatin1().constData()) == 0;
}

} // namespace mandrol::test
