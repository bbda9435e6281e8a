/*
 * Times a piece of work on two clocks and prints the results as rows of one table. A caller passes
 * its work to measure, gathers one or several timings and hands them to a report overload, which
 * ends in printRow. The ratio column rests on wall time alone.
 */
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

// The list must hold at least one timing. Runs are ranked by wall time, so the processor time
// returned is that run's and need not be the middle one. Five runs at 0.5 give index 2, the third
// fastest; at 1.0 index 5 is held back to 4, the slowest.
Timing at(QList<Timing> times, double fraction)
{
    std::sort(times.begin(), times.end(),
              [](const Timing& a, const Timing& b) { return a.wall < b.wall; });
    return times.at(std::min(int(double(times.size()) * fraction), int(times.size()) - 1));
}

void printRow(const QString& what, const QString& ours, const QString& floor, const QString& ratio)
{
    std::printf("| %s | %s | %s | %s |\n", qPrintable(what.leftJustified(52)),
                qPrintable(ours.rightJustified(24)), qPrintable(floor.rightJustified(24)),
                qPrintable(ratio.rightJustified(6)));
    std::fflush(stdout);
}

} // namespace

Timing measure(const std::function<void()>& work)
{
    QElapsedTimer timer;
    const double processorBefore = threadProcessorMs();
    timer.start();
    work();
    // Braces evaluate left to right, so the wall time is read before the second processor clock
    // call and leaves it out.
    return {double(timer.nsecsElapsed()) / 1e6, threadProcessorMs() - processorBefore};
}

Timing median(const QList<Timing>& times)
{
    return at(times, 0.5);
}

QString text(const Timing& timing)
{
    return QString::asprintf("%9.1f ms (cpu %7.1f)", timing.wall, timing.processor);
}

void printHeading(int members)
{
    std::printf("Mandrol at %d members (wall time; cpu = this thread's processor time)\n", members);
    printRow(QStringLiteral("operation"), QStringLiteral("Mandrol"),
             QStringLiteral("floor (plain SQL)"), QStringLiteral("ratio"));
    printRow(QString(52, '-'), QString(24, '-'), QString(24, '-'), QString(6, '-'));
}

void report(const QString& what, const Timing& ours, const Timing& floor)
{
    // A floor of no measurable work (a keystroke that asks the database nothing) has no ratio.
    const QString ratio = floor.wall >= 0.05 ? QString::asprintf("%.2f", ours.wall / floor.wall)
                                             : QStringLiteral("-");
    printRow(what, text(ours), text(floor), ratio);
}

void report(const QString& what, const Timing& ours)
{
    printRow(what, text(ours), QString(), QString());
}

void report(const QString& what, const QList<Timing>& ours, const QList<Timing>& floor)
{
    report(what + QStringLiteral(", median"), median(ours), median(floor));
    // Each side's worst is picked on its own, so the ratio may pair two different runs.
    report(what + QStringLiteral(", worst"), at(ours, 1.0), at(floor, 1.0));
}

void reportFigure(const QString& what, const QString& figure)
{
    printRow(what, figure, QString(), QString());
}

} // namespace mandrol::bench
