#pragma once

#include <QString>
#include <QVariant>

namespace mandrol
{

class Dataset;

// The search of the list windows, run on every keystroke in a search text.
// A text column matches when its value, trailing blanks removed, begins with the search text,
// trailing blanks removed, without regard to case. A numeric column matches when its value
// written as a decimal number equals the search text exactly (1 does not find 12).
// An empty search text matches nothing.
class IncrementalSearch
{
public:
    static bool matches(const QVariant& value, const QString& searchText, bool numeric);
    // The first row from the top in the dataset's order matching in `field`; -1 when none.
    static int findRow(const Dataset& dataset, const QString& field, const QString& searchText);
    // Leaves a pending row first (saved when changed, else dropped; a failed save throws),
    // then makes the first matching row current. False when none matches; the current row
    // then stays.
    static bool locate(Dataset& dataset, const QString& field, const QString& searchText);
};

} // namespace mandrol
