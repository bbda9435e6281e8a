#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace mandrol::bench
{

// Wall time is what the user waits; the thread's processor time stays comparable when other
// programs load the machine.
struct Timing {
    double wall = 0;
    double processor = 0;
};

Timing measure(const std::function<void()>& work);
QString text(const Timing& timing);
// The table's heading; every row below is one operation.
void printHeading(int members);
// An operation beside its floor (the same result by plain SQL) and the ratio of the two.
void report(const QString& what, const Timing& ours, const Timing& floor);
Timing median(const QList<Timing>& times);
// An operation the database does little of: no floor.
void report(const QString& what, const Timing& ours);
// The median and the worst of several runs.
void report(const QString& what, const QList<Timing>& ours, const QList<Timing>& floor);
// A figure that is no time, such as the peak memory.
void reportFigure(const QString& what, const QString& figure);

} // namespace mandrol::bench
