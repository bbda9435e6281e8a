#pragma once

#include <QDate>
#include <QVariant>
#include <array>

namespace mandrol
{

// The dates on which a member reaches the long-service badges, counted from the seniority date.
class BadgeDates
{
public:
    static constexpr std::array<int, 5> Years = {10, 20, 25, 40, 50};

    // Same day and month N years later; 29 February becomes 28 February in a common year.
    static QDate anniversary(const QDate& seniority, int years);
    // The five dates as dd-MM-yyyy; all empty without a seniority date.
    static std::array<QString, 5> texts(const QVariant& seniority);
};

} // namespace mandrol
