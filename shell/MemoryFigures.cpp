/*
 * Takes the figures from Linux's /proc text files at each call and formats them as one line. A
 * figure that cannot be read becomes 0 on the way in and an empty string on the way out, so the
 * labels and units stay in place around the gap.
 */
#include "shell/MemoryFigures.h"

#include "ui/Formats.h"

#include <QFile>
#include <QRegularExpression>

namespace mandrol
{

namespace
{

// A "Key:   1234 kB" line of a /proc file; 0 when the file or the key is missing.
qint64 procKilobytes(const QString& path, const QString& key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    // Multiline mode lets ^ match at the start of each line, not only of the file. From "VmSize:
    // 20480 kB" the group captures 20480, which current() turns into 20 MB.
    const QRegularExpression line(QStringLiteral("^%1:\\s*(\\d+)").arg(key),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(file.readAll()));
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

QString grouped(qint64 value)
{
    return value == 0 ? QString() : Formats::number(double(value));
}

} // namespace

MemoryFigures MemoryFigures::current()
{
    const QString memInfo = QStringLiteral("/proc/meminfo");
    const qint64 totalKb = procKilobytes(memInfo, QStringLiteral("MemTotal"));
    const qint64 availableKb = procKilobytes(memInfo, QStringLiteral("MemAvailable"));
    MemoryFigures figures;
    figures.usedPhysicalKb = totalKb - availableKb;
    // Whole megabytes, rounded down: 2047 kB gives 1.
    figures.totalPhysicalMb = totalKb / 1024;
    figures.processVirtualMb =
        procKilobytes(QStringLiteral("/proc/self/status"), QStringLiteral("VmSize")) / 1024;
    return figures;
}

QString MemoryFigures::text() const
{
    return QStringLiteral("Log:") + grouped(usedPhysicalKb) + QStringLiteral("KB Fys:") +
           grouped(totalPhysicalMb) + QStringLiteral("MB Vir:") + grouped(processVirtualMb) +
           QStringLiteral("MB");
}

} // namespace mandrol
