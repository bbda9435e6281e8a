/*
 * Finds member rows in the loaded dataset by text or by date. searchAsYouType picks the way from
 * the column's type and turns the row number into an outcome; findText and findDate return the
 * bare row, with -1 for none.
 */
#include "recordcard/MemberSearch.h"

#include "data/Dataset.h"
#include "ui/DateText.h"
#include "ui/IncrementalSearch.h"

namespace mandrol
{

namespace
{

// Row 0 is a valid hit, so the test is for negative numbers.
MemberSearch::Result resultOf(int row)
{
    return {row >= 0 ? MemberSearch::Outcome::Found : MemberSearch::Outcome::NotFound, row};
}

} // namespace

MemberSearch::Result MemberSearch::searchAsYouType(const Dataset& members, const QString& column,
                                                   const QString& text)
{
    if (members.field(column).type != fb::ColumnType::DateTime)
        return resultOf(findText(members, column, text));
    const DateText date(text, DateText::Kind::BirthDate);
    if (date.isValid())
        return resultOf(findDate(members, column, date.date()));
    // A date still being typed is not yet wrong.
    return date.isComplete() ? Result{Outcome::InvalidDate, -1} : resultOf(-1);
}

int MemberSearch::findText(const Dataset& members, const QString& column, const QString& text,
                           int start)
{
    // The column is looked up once here rather than again for each row tested.
    const int index = members.fieldIndex(column);
    return members.find(
        [&](int row) {
            return IncrementalSearch::matches(members.valueAt(row, index), text, false);
        },
        start);
}

int MemberSearch::findDate(const Dataset& members, const QString& column, const QDate& date)
{
    // Dates are compared as date and time, so a stored value matches when its time is the start of
    // that day.
    const QDateTime wanted = date.startOfDay();
    const int index = members.fieldIndex(column);
    return members.find(
        [&](int row) { return members.valueAt(row, index).toDateTime() == wanted; });
}

} // namespace mandrol
