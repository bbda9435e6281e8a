#pragma once

#include <QDate>
#include <QString>

namespace mandrol
{

class Dataset;

// The record card's search rules over the member rows the window already holds (nothing is
// re-read from the database). Text columns follow the list windows' incremental search rule.
class MemberSearch
{
public:
    enum class Outcome { Found, NotFound, InvalidDate };
    struct Result {
        Outcome outcome = Outcome::NotFound;
        int row = -1;
    };

    // Search as you type under the order of `column`, from the first member. A date column
    // is searched for the member born exactly on the day the text reads as, in every form a
    // date field takes; a text that can no longer become a date is an invalid date.
    static Result searchAsYouType(const Dataset& members, const QString& column,
                                  const QString& text);
    // The first row from `start` whose text value begins with the text (letter case and
    // trailing blanks ignored); -1 when none.
    static int findText(const Dataset& members, const QString& column, const QString& text,
                        int start = 0);
    static int findDate(const Dataset& members, const QString& column, const QDate& date);
};

} // namespace mandrol
