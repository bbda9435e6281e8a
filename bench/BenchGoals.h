#pragma once

#include <QString>

namespace mandrol::bench
{

// The speed and memory goals, each checked against its limit as the run measures it and
// printed as a table of their own after the timings; times are the thread's processor time.
class BenchGoals
{
public:
    // `measured` must be at most `limit`.
    static void check(const QString& goal, double measured, double limit, const QString& unit);
    static void print();
};

} // namespace mandrol::bench
