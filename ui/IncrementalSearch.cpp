/*
 * Finds the first row whose field matches a typed text and can make it current. locate() calls
 * findRow(), which applies matches() to the rows through the dataset's own find(). Column type
 * decides between a prefix comparison and an exact one.
 */
#include "ui/IncrementalSearch.h"

#include "data/Dataset.h"

namespace mandrol
{

namespace
{

QString withoutTrailingBlanks(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}

QString decimalText(const QVariant& value)
{
    // Fifteen significant digits hide binary rounding: 0.1 is compared as "0.1" and 2.0 as "2".
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return QString::number(value.toDouble(), 'g', 15);
    return QString::number(value.toLongLong());
}

} // namespace

bool IncrementalSearch::matches(const QVariant& value, const QString& searchText, bool numeric)
{
    if (searchText.isEmpty() || value.isNull())
        return false;
    if (numeric)
        return decimalText(value) == searchText;
    const QString wanted = withoutTrailingBlanks(searchText);
    // A search text of blanks alone is empty by now and would otherwise be a prefix of every
    // value.
    return !wanted.isEmpty() &&
           withoutTrailingBlanks(value.toString()).startsWith(wanted, Qt::CaseInsensitive);
}

int IncrementalSearch::findRow(const Dataset& dataset, const QString& field,
                               const QString& searchText)
{
    const int index = dataset.fieldIndex(field);
    if (index < 0 || searchText.isEmpty())
        return -1;
    const bool numeric = dataset.fields()[index].isNumeric();
    return dataset.find(
        [&](int row) { return matches(dataset.valueAt(row, index), searchText, numeric); });
}

bool IncrementalSearch::locate(Dataset& dataset, const QString& field, const QString& searchText)
{
    // Must come before the search: leaving a pending row may change the rows, and a row number
    // found earlier could then be wrong.
    dataset.checkBrowseMode();
    const int row = findRow(dataset, field, searchText);
    if (row < 0)
        return false;
    dataset.moveTo(row);
    return true;
}

} // namespace mandrol
