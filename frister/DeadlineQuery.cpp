/*
 * Builds the deadline list from one query per reader and keeps the final say on dates in C++.
 * read() calls the readers for the wanted kinds; they hand an SQL tail and a row function to
 * readRows(), which adds the member columns and the unit condition. The date limits in the SQL
 * only narrow the rows, while add() decides what enters m_lines. Sorting waits until the readers
 * are done, and the two caches are emptied at the end of read().
 */
#include "frister/DeadlineQuery.h"

#include "data/fb/Statement.h"
#include "frister/ExpiryMonth.h"
#include "recordcard/BadgeDates.h"
#include "ui/Formats.h"

#include <algorithm>

namespace mandrol
{

namespace
{

// Columns 0 to 4 of the readers' queries; the trailing comma lets a reader's own columns follow
// from FirstOwnColumn.
const QString MemberColumns =
    QStringLiteral("SELECT S.PERSONID, S.FORNAVNE, S.EFTERNAVN, S.PNUMMER, S.ENHED, ");
constexpr int FirstOwnColumn = 5;

QString text(const fb::Statement& row, int column)
{
    return row.value(column).toString().trimmed();
}

// A date-time column's calendar day, as stored: no time zone moves it.
QDate day(const fb::Statement& row, int column)
{
    const QVariant value = row.value(column);
    return value.isNull() ? QDate() : value.toDateTime().date();
}

// The start of the day after `date`: a stored time of day on `date` is still before it.
QVariant dayAfter(const QDate& date)
{
    return date.addDays(1).startOfDay();
}

bool isGiven(const QString& yesNo)
{
    // A null column arrives as empty text and so counts as not given.
    return yesNo.trimmed().compare(QLatin1String("JA"), Qt::CaseInsensitive) == 0;
}

// Lines without a date: a weapon never checked first (the most overdue), unreadable
// expiries last.
int rank(const Deadline& line)
{
    if (line.date.isValid())
        return 1;
    return line.overdue ? 0 : 2;
}

} // namespace

DeadlineQuery::DeadlineQuery(fb::Transaction& transaction, DeadlineCriteria criteria)
    : m_transaction(transaction), m_criteria(std::move(criteria))
{
}

QDate DeadlineQuery::databaseToday(fb::Transaction& transaction)
{
    return fb::Statement(transaction,
                         QStringLiteral("SELECT CAST('TODAY' AS DATE) FROM RDB$DATABASE"))
        .executeScalar()
        .toDateTime()
        .date();
}

QList<Deadline> DeadlineQuery::read()
{
    m_lines.clear();
    if (m_criteria.wants(DeadlineKind::Classification))
        readClassifications();
    // One query yields both kinds, as only parsing the expiry tells them apart.
    if (m_criteria.wants(DeadlineKind::Course) || m_criteria.wants(DeadlineKind::InvalidExpiry))
        readCourses();
    if (m_criteria.wants(DeadlineKind::WeaponCheck))
        readWeaponChecks();
    if (m_criteria.wants(DeadlineKind::Badge))
        readBadges();
    sort();
    m_members.clear(); // the lines keep the texts they share
    m_texts.clear();
    return m_lines;
}

void DeadlineQuery::readRows(const QString& sql, const QVariantList& params,
                             const std::function<void(const fb::Statement&, const Deadline&)>& line)
{
    QString condition;
    QVariantList values = params;
    // The tail must end inside a WHERE clause on alias S, with any OR in brackets, or this AND
    // would bind to the last term alone. The placeholder comes last in the SQL, so its value goes
    // last too.
    if (!m_criteria.unitPattern.isEmpty()) {
        condition = QStringLiteral(" AND S.ENHED LIKE ?");
        values.append(m_criteria.unitPattern);
    }
    fb::Statement statement(m_transaction, MemberColumns + sql + condition);
    statement.execute(values);
    while (statement.next())
        line(statement, member(statement));
}

const Deadline& DeadlineQuery::member(const fb::Statement& row)
{
    const int personId = row.value(0).toInt();
    if (const auto known = m_members.constFind(personId); known != m_members.cend())
        return *known;
    Deadline member;
    member.personId = personId;
    member.name = (text(row, 1) + QLatin1Char(' ') + text(row, 2)).trimmed();
    member.pNumber = text(row, 3);
    member.unit = shared(text(row, 4));
    // The reference points into the hash and is good only until the next insert. The row functions
    // take their Deadline by value, so they copy it at once and the cached member stays unchanged.
    return *m_members.insert(personId, member);
}

QString DeadlineQuery::shared(const QString& text)
{
    if (const auto known = m_texts.constFind(text); known != m_texts.cend())
        return *known;
    return *m_texts.insert(text);
}

void DeadlineQuery::add(Deadline deadline, const QDate& date)
{
    // An undated line passes this test and keeps the overdue flag its reader gave it.
    if (date.isValid() && date > m_criteria.lastDay())
        return;
    deadline.date = date;
    deadline.what = shared(deadline.what);
    if (date.isValid()) {
        // With today 10 March, 8 March gives -2 and is overdue, while 10 March gives 0 and is not.
        deadline.daysLeft = int(m_criteria.today.daysTo(date));
        deadline.overdue = deadline.daysLeft < 0;
    }
    // Unreadable expiries fall out here, since they are not flagged overdue; weapons never checked
    // stay.
    if (m_criteria.overdueOnly && !deadline.overdue)
        return;
    m_lines.append(std::move(deadline));
}

void DeadlineQuery::readClassifications()
{
    // A null date fails the comparison in SQL, so members without a classification date give no
    // line.
    readRows(QStringLiteral("S.KLASSIFIKATIONSDATO, S.KLASSIFIKATIONSTYPE FROM STAMKORT S "
                            "WHERE S.KLASSIFIKATIONSDATO < ?"),
             {dayAfter(m_criteria.lastDay())}, [this](const fb::Statement& row, Deadline line) {
                 line.kind = DeadlineKind::Classification;
                 line.what = text(row, FirstOwnColumn + 1);
                 add(std::move(line), day(row, FirstOwnColumn));
             });
}

void DeadlineQuery::readCourses()
{
    // The expiry's form is checked here, strictly, so that an unreadable one is listed.
    readRows(QStringLiteral("U.UDDANNELSE, U.BEFOJELSE, U.UDLOB FROM UDDANNELSE U JOIN STAMKORT "
                            "S ON S.PERSONID = U.PERSONID WHERE U.UDLOB IS NOT NULL"),
             {}, [this](const fb::Statement& row, Deadline line) {
                 const QString expiry = row.value(FirstOwnColumn + 2).toString();
                 if (ExpiryMonth::isBlank(expiry))
                     return;
                 const QString course = text(row, FirstOwnColumn);
                 const QString authority = text(row, FirstOwnColumn + 1);
                 const QDate lastDay = ExpiryMonth::lastDay(expiry);
                 if (!lastDay.isValid()) {
                     line.kind = DeadlineKind::InvalidExpiry;
                     line.what = QStringLiteral("%1: \"%2\"").arg(course, expiry.trimmed());
                     // readCourses() also runs when just one of its two kinds is wanted, so the
                     // kind is tested again per row.
                     if (m_criteria.wants(line.kind))
                         add(std::move(line), QDate());
                     return;
                 }
                 line.kind = DeadlineKind::Course;
                 line.what = authority.isEmpty()
                                 ? course
                                 : course + QStringLiteral(", beføjelse ") + authority;
                 if (m_criteria.wants(line.kind))
                     add(std::move(line), lastDay);
             });
}

void DeadlineQuery::readWeaponChecks()
{
    // A check is due `interval` months after the latest. The database leaves out the members
    // checked since a few days past the earliest latest check that can be due; the exact
    // month arithmetic (31 March + 1 month = 30 April) is done below.
    const QDate checkedSince =
        m_criteria.lastDay().addMonths(-m_criteria.intervalMonths).addDays(4);
    // The four spare days cover short months. With a last day of 28 February 2025 and an interval
    // of 1, the limit is 28 January plus 4 days, 1 February. A check on 31 January falls due on 28
    // February and must be read, which three days would prevent. Rows read in excess are dropped
    // by add().
    readRows(QStringLiteral("(SELECT MAX(K.DATO) FROM VABENOPBKONTROL K WHERE K.PERSONID = "
                            "S.PERSONID) FROM STAMKORT S WHERE (S.VABENTYPE1 <> '' OR "
                            "S.VABENTYPE2 <> '') AND NOT EXISTS (SELECT 1 FROM VABENOPBKONTROL "
                            "C WHERE C.PERSONID = S.PERSONID AND C.DATO >= ?)"),
             {checkedSince.startOfDay()}, [this](const fb::Statement& row, Deadline line) {
                 line.kind = DeadlineKind::WeaponCheck;
                 const QDate latest = day(row, FirstOwnColumn);
                 // No check at all makes MAX null while NOT EXISTS holds, so the row arrives here.
                 // add() works out overdue from a valid date only, so it is set by hand.
                 if (!latest.isValid()) {
                     line.what = QStringLiteral("Ingen kontrol registreret");
                     line.overdue = true;
                     add(std::move(line), QDate());
                     return;
                 }
                 line.what =
                     QStringLiteral("Seneste kontrol ") + Formats::date(latest.startOfDay());
                 add(std::move(line), latest.addMonths(m_criteria.intervalMonths));
             });
}

void DeadlineQuery::readBadges()
{
    // The first badge comes after the fewest years; 29 February may move a day.
    const QDate seniorityBefore =
        m_criteria.lastDay().addYears(-BadgeDates::Years.front()).addDays(2);
    // COALESCE turns null into '', since null <> 'JA' is unknown in SQL and would hide a member
    // whose badge columns are null.
    QString notGiven;
    for (const int years : BadgeDates::Years)
        notGiven += (notGiven.isEmpty() ? QString() : QStringLiteral(" OR ")) +
                    QStringLiteral("COALESCE(UPPER(TRIM(S.TEGN%1AR)), '') <> 'JA'").arg(years);
    readRows(QStringLiteral("S.ANCDATO, S.TEGN10AR, S.TEGN20AR, S.TEGN25AR, S.TEGN40AR, "
                            "S.TEGN50AR FROM STAMKORT S WHERE S.ANCDATO < ? AND (") +
                 notGiven + QLatin1Char(')'),
             {seniorityBefore.startOfDay()}, [this](const fb::Statement& row, Deadline line) {
                 const QDate seniority = day(row, FirstOwnColumn);
                 line.kind = DeadlineKind::Badge;
                 // Column FirstOwnColumn + 1 + i must belong to Years[i], so the select list has
                 // to follow the order of BadgeDates::Years.
                 for (size_t i = 0; i < BadgeDates::Years.size(); ++i) {
                     if (isGiven(text(row, FirstOwnColumn + 1 + int(i))))
                         continue;
                     // One member can give several lines, so each badge gets its own copy; add()
                     // drops those that fall after the period.
                     Deadline badge = line;
                     badge.what = QStringLiteral("%1-års tegn").arg(BadgeDates::Years[i]);
                     add(std::move(badge),
                         BadgeDates::anniversary(seniority, BadgeDates::Years[i]));
                 }
             });
}

void DeadlineQuery::sort()
{
    std::sort(m_lines.begin(), m_lines.end(), [](const Deadline& a, const Deadline& b) {
        if (rank(a) != rank(b))
            return rank(a) < rank(b);
        // Undated lines of the same rank are equal here and go on to the name.
        if (a.date != b.date)
            return a.date < b.date;
        if (const int byName = QString::localeAwareCompare(a.name, b.name); byName != 0)
            return byName < 0;
        if (a.kind != b.kind)
            return a.kind < b.kind;
        return a.what < b.what;
    });
}

} // namespace mandrol
