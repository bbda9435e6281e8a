#pragma once

#include <QList>
#include <QString>

namespace mandrol
{

// One of the record card's five orders of the member list ("Søg på"); the column it orders by
// is also the column searched.
struct SearchOrder {
    QString text;
    QString column;

    static const QList<SearchOrder>& all();
    // Index in all() of the order of this column; -1 when none.
    static int indexOfColumn(const QString& column);
    // A stored index outside the list gives the first order.
    static int validIndex(int index);
};

} // namespace mandrol
