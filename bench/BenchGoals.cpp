/*
 * Keeps each checked figure with its limit in one process-wide list and works out whether it was
 * met only when the table is printed, so checks must come before the print.
 */
#include "BenchGoals.h"

#include <QList>
#include <cstdio>

namespace mandrol::bench
{

namespace
{

struct Goal {
    QString what;
    double measured = 0;
    double limit = 0;
    QString unit;
};

QList<Goal>& goals()
{
    static QList<Goal> checked;
    return checked;
}

// An empty unit marks a ratio and gives two decimals: 1.5 becomes "1.50", while 93.24 with the
// unit ms becomes "93.2 ms".
QString amount(double value, const QString& unit)
{
    return unit.isEmpty() ? QString::asprintf("%.2f", value)
                          : QString::asprintf("%.1f ", value) + unit;
}

void printRow(const QString& what, const QString& measured, const QString& limit,
              const QString& met)
{
    std::printf("| %s | %s | %s | %s |\n", qPrintable(what.leftJustified(52)),
                qPrintable(measured.rightJustified(12)), qPrintable(limit.rightJustified(12)),
                qPrintable(met.rightJustified(4)));
}

} // namespace

void BenchGoals::check(const QString& goal, double measured, double limit, const QString& unit)
{
    goals().append({goal, measured, limit, unit});
}

void BenchGoals::print()
{
    if (goals().isEmpty())
        return;
    // Processor times: the machine may be shared, and a busy one stretches only the wall times.
    std::printf("\nGoals (times and ratios of cpu time)\n");
    printRow(QStringLiteral("goal"), QStringLiteral("measured"), QStringLiteral("at most"),
             QStringLiteral("met"));
    printRow(QString(52, '-'), QString(12, '-'), QString(12, '-'), QString(4, '-'));
    // The verdict compares the unrounded values, so 1.504 against 1.5 prints as 1.50 and still
    // says no; a figure equal to its limit meets it.
    for (const Goal& goal : std::as_const(goals()))
        printRow(goal.what, amount(goal.measured, goal.unit), amount(goal.limit, goal.unit),
                 goal.measured <= goal.limit ? QStringLiteral("yes") : QStringLiteral("no"));
    std::fflush(stdout);
}

} // namespace mandrol::bench
