#include "recordcard/MemberSearch.h"

#include "data/Dataset.h"
#include "ui/Formats.h"
#include "ui/IncrementalSearch.h"

namespace mandrol
{

namespace
{

constexpr int DateTextLength = 10;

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
    if (text.size() != DateTextLength)
        return resultOf(-1);
    const QDateTime date = Formats::parseDate(text);
    if (!date.isValid())
        return {Outcome::InvalidDate, -1};
    return resultOf(findDate(members, column, date.date()));
}

int MemberSearch::findText(const Dataset& members, const QString& column, const QString& text,
                           int start)
{
    const int index = members.fieldIndex(column);
    return members.find(
        [&](int row) {
            return IncrementalSearch::matches(members.valueAt(row, index), text, false);
        },
        start);
}

int MemberSearch::findDate(const Dataset& members, const QString& column, const QDate& date)
{
    const QDateTime wanted = date.startOfDay();
    const int index = members.fieldIndex(column);
    return members.find(
        [&](int row) { return members.valueAt(row, index).toDateTime() == wanted; });
}

} // namespace mandrol
