#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace mandrol
{

// The kinds of dates the deadline list watches, in the order the kind filter offers them.
enum class DeadlineKind { Classification, Course, WeaponCheck, Badge, InvalidExpiry };

// One line of the deadline list: a member's date that has run out or runs out within the
// period, or an expiry that cannot be read.
struct Deadline {
    int personId = 0;
    QString name; // first names and surname
    QString pNumber;
    QString unit;
    DeadlineKind kind = DeadlineKind::Classification;
    QString what;
    QDate date;       // invalid: no date (a weapon never checked, an unreadable expiry)
    int daysLeft = 0; // from today to the date; negative when overdue
    bool overdue = false;

    // What the kind filter and the list call the kind.
    static QString kindText(DeadlineKind kind);
    static QList<DeadlineKind> allKinds();
    // The record card tab that holds the date.
    static QString cardTab(DeadlineKind kind);
};

} // namespace mandrol
