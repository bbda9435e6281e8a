#include "BenchTiming.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace mandrol::bench
{

namespace
{

double threadProcessorMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

Timing at(QList<Timing> times, double fraction, double Timing::*by)
{
    std::sort(times.begin(), times.end(),
              [by](const Timing& a, const Timing& b) { return a.*by < b.*by; });
    return times.at(std::min(int(double(times.size()) * fraction), int(times.size()) - 1));
}

} // namespace

Timing measure(const std::function<void()>& work)
{
    QElapsedTimer timer;
    const double processorBefore = threadProcessorMs();
    timer.start();
    work();
    return {double(timer.nsecsElapsed()) / 1e6, threadProcessorMs() - processorBefore};
}

QString text(const Timing& timing)
{
    return QString::asprintf("%8.2f ms (cpu %8.2f)", timing.wall, timing.processor);
}

void report(const char* what, const Timing& ours, const Timing& plain, const char* note)
{
    std::printf("  %-42s %s   plain SQL %s %s\n", what, qPrintable(text(ours)),
                qPrintable(text(plain)), note);
}

void report(const char* what, const QList<Timing>& ours, const QList<Timing>& plain)
{
    report(what, at(ours, 0.5, &Timing::wall), at(plain, 0.5, &Timing::wall), "(median)");
    report("", at(ours, 1.0, &Timing::wall), at(plain, 1.0, &Timing::wall), "(worst)");
}

} // namespace mandrol::bench
