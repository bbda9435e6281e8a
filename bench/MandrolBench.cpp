// The whole benchmark: makes a synthetic company of N members (default 10,000) and prints one
// table of what users wait for, each beside its floor. Usage: mandrol_bench [members]
#include "BenchSections.h"
#include "BenchTiming.h"
#include "SyntheticCompany.h"
#include "common/TestDataModule.h"

#include "shell/Session.h"
#include "shell/TimeZone.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <cstdio>

using namespace mandrol;
using namespace mandrol::bench;

namespace
{

constexpr int DefaultMembers = 10000;

// The most memory the process has held, from the kernel's own count.
QString peakMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("VmHWM:\\s*(\\d+) kB")).match(status.readAll());
    return match.hasMatch() ? QStringLiteral("%1 MB").arg(match.captured(1).toLongLong() / 1024)
                            : QStringLiteral("unknown");
}

int membersAsked(int argc, char** argv)
{
    bool ok = false;
    const int members = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt(&ok) : DefaultMembers;
    return argc > 1 && (!ok || members < 10) ? -1 : members;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TimeZone::settle(); // as the program does
    QApplication application(argc, argv);
    const int members = membersAsked(argc, argv);
    if (members < 0) {
        std::fprintf(stderr, "usage: mandrol_bench [members, at least 10]\n");
        return 2;
    }
    test::TestDataModule data;
    Session::start(QStringLiteral("BENCH"), UserRights::FuldAdgang);
    const Timing making =
        measure([&] { SyntheticCompany::generate(data.transaction(), members); });
    data.module().commitRetaining();
    printHeading(members);
    report(QStringLiteral("(making the company)"), making);
    benchRecordCard(data);
    benchSave(data);
    benchCollections(data);
    benchEnkadrering(data);
    benchReportOutput(data);
    benchImport(data);
    benchStartup();
    reportFigure(QStringLiteral("peak memory"), peakMemory());
    return 0;
}
