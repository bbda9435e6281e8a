/*
 * Reads typed text as a date by matching it against two patterns, one with separators and one of
 * digits alone. The constructor does the reading once, and the object then answers from the
 * result. Text that fits neither pattern gives an invalid date, and so does a matching one the
 * calendar lacks, such as 31-02-2024.
 */
#include "ui/DateText.h"

#include <QRegularExpression>

namespace mandrol
{

namespace
{

constexpr int YearsAheadAllowed = 10;
constexpr int LongestForm = 10; // dd-mm-åååå
constexpr int FullYearDigits = 4;

// Day, month and year in groups 1, 3 and 4; both separators alike.
const QRegularExpression& separatedDate()
{
    // The \2 demands the first separator again: 1-2-24 matches, 1-2.24 does not.
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{1,2})([-./])(\\d{1,2})\\2(\\d{4}|\\d{2})$"));
    return pattern;
}

const QRegularExpression& digitsOnly()
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4}|\\d{2})$"));
    return pattern;
}

} // namespace

// m_date must stay declared after m_text and m_kind, as read() uses both.
DateText::DateText(const QString& text, Kind kind, const QDate& today)
    : m_text(text.trimmed()), m_kind(kind), m_date(read(today))
{
}

bool DateText::isComplete() const
{
    if (m_text.size() >= LongestForm)
        return true;
    if (const auto match = separatedDate().match(m_text); match.hasMatch())
        return match.captured(4).size() == FullYearDigits;
    if (const auto digits = digitsOnly().match(m_text); digits.hasMatch())
        return digits.captured(3).size() == FullYearDigits;
    return false;
}

QDate DateText::read(const QDate& today) const
{
    QString day, month, year;
    if (const auto match = separatedDate().match(m_text); match.hasMatch()) {
        day = match.captured(1);
        month = match.captured(3);
        year = match.captured(4);
    } else if (const auto digits = digitsOnly().match(m_text); digits.hasMatch()) {
        day = digits.captured(1);
        month = digits.captured(2);
        year = digits.captured(3);
    } else {
        return {};
    }
    const bool twoDigitYear = year.size() == 2;
    const int fullYearNumber = twoDigitYear ? fullYear(year.toInt(), today) : year.toInt();
    QDate date(fullYearNumber, month.toInt(), day.toInt());
    // With today in 2024, the year 30 becomes 2030, and so 1930 for a birth date.
    if (twoDigitYear && m_kind == Kind::BirthDate && date > today)
        date = QDate(fullYearNumber - 100, month.toInt(), day.toInt());
    return date;
}

int DateText::fullYear(int twoDigits, const QDate& today)
{
    const int latest = today.year() + YearsAheadAllowed;
    // In 2024 latest is 2034: 34 gives 2034 - 0 = 2034, and 35 gives 2034 - 99 = 1935.
    return latest - (latest - twoDigits) % 100;
}

} // namespace mandrol
