// The whole benchmark: makes a synthetic company of N members (default 10,000) and prints one
// table of what users wait for, each beside its floor.
// Usage: mandrol_bench [members] [part ...], a part being one of the names in runProgramParts;
// without parts, all run.
#include "BenchGoals.h"
#include "BenchSections.h"
#include "BenchTiming.h"
#include "SyntheticCompany.h"
#include "common/TestDataModule.h"

#include "data/HeapReuse.h"
#include "data/fb/FbApi.h"
#include "shell/Session.h"
#include "shell/TimeZone.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <cstdio>
#include <functional>
#include <malloc.h>

using namespace mandrol;
using namespace mandrol::bench;

namespace
{

constexpr int DefaultMembers = 10000;

// The most memory the process has held since the last reset, in MB from the kernel's own
// count; -1 when the kernel does not tell.
qint64 peakMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("VmHWM:\\s*(\\d+) kB")).match(status.readAll());
    return match.hasMatch() ? match.captured(1).toLongLong() / 1024 : -1;
}

// Hands freed memory back and restarts the kernel's peak count from what is held now, so that
// the next peak is that of the work that follows.
void restartPeak()
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

QString megabytes(qint64 value)
{
    return value < 0 ? QStringLiteral("unknown") : QStringLiteral("%1 MB").arg(value);
}

// The program's work, each part's peak kept apart from the company's making before it; only
// the parts named when some are.
void runProgramParts(test::TestDataModule& data, int members, const QStringList& named)
{
    const QList<std::pair<QString, std::function<void()>>> parts = {
        {QStringLiteral("recordcard"), [&] { benchRecordCard(data); }},
        {QStringLiteral("saving"), [&] { benchSave(data); }},
        {QStringLiteral("collections"), [&] { benchCollections(data); }},
        {QStringLiteral("calculation"), [&] { benchEnkadrering(data); }},
        {QStringLiteral("printing"), [&] { benchReportOutput(data); }},
        {QStringLiteral("deadlines"), [&] { benchDeadlines(data); }},
        {QStringLiteral("import"), [&] { benchImport(data); }},
        {QStringLiteral("changerecord"), [&] { benchChangeRecord(data, members); }},
        {QStringLiteral("startup"), [] { benchStartup(); }}};
    qint64 highest = -1;
    QString where;
    QList<std::pair<QString, QString>> perPart;
    for (const auto& [name, run] : parts) {
        if (!named.isEmpty() && !named.contains(name))
            continue;
        restartPeak();
        const qint64 held = peakMemory();
        run();
        const qint64 peak = peakMemory();
        perPart.append({name, megabytes(held) + QStringLiteral(" → ") + megabytes(peak)});
        if (peak > highest) {
            highest = peak;
            where = name;
        }
    }
    for (const auto& [name, figures] : perPart)
        reportFigure(QStringLiteral("(memory held before %1 → its peak)").arg(name), figures);
    reportFigure(QStringLiteral("peak memory of the program's work (%1)").arg(where),
                 megabytes(highest));
    BenchGoals::check(QStringLiteral("peak memory of the program's work (%1)").arg(where),
                      double(highest), 150, QStringLiteral("MB"));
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
    HeapReuse::settle();
    QApplication application(argc, argv);
    const int members = membersAsked(argc, argv);
    if (members < 0) {
        std::fprintf(stderr, "usage: mandrol_bench [members, at least 10] [part ...]\n");
        return 2;
    }
    {
        test::TestDataModule data;
        Session::start(QStringLiteral("BENCH"), UserRights::FuldAdgang);
        const Timing making =
            measure([&] { SyntheticCompany::generate(data.transaction(), members); });
        data.module().commitRetaining();
        printHeading(members);
        report(QStringLiteral("(making the company)"), making);
        const qint64 makingPeak = peakMemory();
        QStringList named;
        for (int i = 2; i < argc; ++i)
            named.append(QString::fromLocal8Bit(argv[i]));
        runProgramParts(data, members, named);
        reportFigure(QStringLiteral("(peak memory while making the company)"),
                     megabytes(makingPeak));
        BenchGoals::print();
    }
    // The company's connection has ended; the engine ends before the exit handlers run, as at
    // the program's own end.
    fb::shutdownEngine();
    return 0;
}
