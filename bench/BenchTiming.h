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
void report(const char* what, const Timing& ours, const Timing& plain, const char* note = "");
// The median and the worst of several runs.
void report(const char* what, const QList<Timing>& ours, const QList<Timing>& plain);

} // namespace mandrol::bench
