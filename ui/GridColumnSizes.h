#pragma once

#include "ui/DatasetModel.h"
#include "ui/SizeRule.h"

class QTableView;

namespace mandrol
{

// The size rule applied to the columns of a list over a dataset: each column's fixed-form
// values and width come from its field.
namespace GridColumnSizes
{

// A text field this short holds a code (unit, postal code, P-number, telephone number).
inline constexpr int LongestCode = 12;
// Digits of a whole number whose field does not say.
inline constexpr int NumberDigits = 5;

SizeRule::ColumnContent content(const GridColumn& column, const Field* field);
// Sets the widths of `view`'s columns; the last column takes the spare room. Titles count
// only where the view shows them. Gives the sum of the widths.
int fit(QTableView& view, const Dataset* dataset, const QList<GridColumn>& columns);

} // namespace GridColumnSizes

} // namespace mandrol
