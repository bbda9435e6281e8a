#pragma once

#include <QDate>
#include <QString>

namespace mandrol
{

// Text typed into a date field, read the ways people write dates: dd-mm-åååå, d-m-åååå with
// "-", "." or "/", ddmmåååå, ddmmåå and d-m-åå. A two-digit year becomes the latest year
// ending in those digits that is at most ten years after today; a birth date that this puts
// in the future is taken a century earlier.
class DateText
{
public:
    enum class Kind { AnyDate, BirthDate };

    DateText(const QString& text, Kind kind, const QDate& today = QDate::currentDate());

    bool isEmpty() const { return m_text.isEmpty(); }
    bool isValid() const { return m_date.isValid(); }
    // Nothing more can be typed: a four-digit year ends every form, and none is longer.
    bool isComplete() const;
    QDate date() const { return m_date; }

private:
    QDate read(const QDate& today) const;
    static int fullYear(int twoDigits, const QDate& today);

    QString m_text;
    Kind m_kind;
    QDate m_date;
};

} // namespace mandrol
