/*
 * Reads everything in the constructor: the member ids in surname order, then the packed rows
 * unsorted, then an index of (member, row) pairs sorted for binary search. next() walks the
 * members, asks rowsOf() for the rows of each and moves one row at a time into m_current, from
 * which the value methods decode single columns. Since rows are moved out as they come, a cursor
 * can be run through only once.
 */
#include "reports/MemberCursor.h"

#include "data/fb/PackedRowFormat.h"
#include "data/fb/Statement.h"

#include <algorithm>

namespace mandrol
{

namespace
{

// Ascending with the empty value first, as the database orders.
bool before(const QVariant& a, const QVariant& b)
{
    // Two empty values are neither before the other and so count as equal, as std::sort requires.
    if (a.isNull() || b.isNull())
        return a.isNull() && !b.isNull();
    return QVariant::compare(a, b) == QPartialOrdering::Less;
}

// Compares a row's (member, index) by the member alone.
struct ByMember {
    // Both argument orders are needed, because the searches compare a row with a member as well as
    // a member with a row.
    bool operator()(const std::pair<int, int>& row, int person) const { return row.first < person; }
    bool operator()(int person, const std::pair<int, int>& row) const { return person < row.first; }
};

} // namespace

MemberCursor::MemberCursor(fb::Transaction& transaction, const QStringList& memberColumns,
                           const Details& details)
{
    // The member order is read first, since readRows() reserves its space by the number of
    // members.
    readMemberOrder(transaction);
    readRows(transaction, memberColumns, details);
    // Pairs sort by member and then by row index. The binary searches below and in rowsOf() are
    // valid only on this order.
    std::sort(m_rowsByMember.begin(), m_rowsByMember.end());
    m_memberCount = int(std::count_if(m_members.cbegin(), m_members.cend(), [&](int person) {
        return std::binary_search(m_rowsByMember.cbegin(), m_rowsByMember.cend(), person,
                                  ByMember());
    }));
}

MemberCursor::~MemberCursor() = default;

void MemberCursor::readMemberOrder(fb::Transaction& transaction)
{
    fb::Statement select(transaction, QStringLiteral("SELECT S.PERSONID FROM STAMKORT S "
                                                     "ORDER BY S.EFTERNAVN, S.PERSONID"));
    select.execute();
    while (select.next())
        m_members.append(select.value(0).toInt());
}

void MemberCursor::readRows(fb::Transaction& transaction, const QStringList& memberColumns,
                            const Details& details)
{
    // These four must stay first and in this order, because PersonColumn to FunctionColumn read
    // them by position.
    QStringList columns{
        QStringLiteral("S.PERSONID"), QStringLiteral("A.ENKADRERING AS AKT_ENKADRERING"),
        QStringLiteral("A.GRAD AS AKT_GRAD"), QStringLiteral("A.FUNKTION AS AKT_FUNKTION")};
    // PERSONID is already selected above, so a caller's request for it adds no second column.
    for (const QString& column : memberColumns)
        if (column != QLatin1String("PERSONID"))
            columns.append(QStringLiteral("S.") + column);
    for (const QString& column : details.columns)
        columns.append(QStringLiteral("D.") + column);
    // The ordering columns follow all the named ones: with two further member columns and three
    // detail columns they start at 4 + 2 + 3 = 9.
    const int ordering = int(columns.size());
    for (int i = 0; i < details.order.size(); ++i) {
        columns.append(QStringLiteral("D.%1 AS ROW_ORDER%2").arg(details.order[i]).arg(i));
        m_orderColumns.append(ordering + i);
    }
    // The left join on a condition that is always true keeps a member for whom the procedure
    // returns no row, with empty service values.
    fb::Statement select(transaction,
                         QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                             QStringLiteral(" FROM STAMKORT S LEFT JOIN "
                                            "HENTAKTUELTJENUDN(S.PERSONID) A ON 1 = 1 ") +
                             details.join);
    // Only columns before the ordering ones can be looked up by name. The ROW_ORDER columns are
    // reached through m_orderColumns alone.
    for (int i = 0; i < ordering; ++i)
        m_columnIndexes.insert(select.column(i).name, i);
    m_format = select.packedFormat();
    m_rows.reserve(size_t(m_members.size()));
    m_rowsByMember.reserve(size_t(m_members.size()));
    select.execute();
    while (select.next()) {
        // The size before push_back() is the index the row is about to get, so these two
        // statements must keep their order.
        m_rowsByMember.emplace_back(select.value(PersonColumn).toInt(), int(m_rows.size()));
        m_rows.push_back(select.packedRow());
    }
}

std::vector<int> MemberCursor::rowsOf(int person) const
{
    const auto [first, last] =
        std::equal_range(m_rowsByMember.cbegin(), m_rowsByMember.cend(), person, ByMember());
    std::vector<int> rows;
    for (auto row = first; row != last; ++row)
        rows.push_back(row->second);
    // The first ordering column in which two rows differ decides. Values are decoded from the
    // packed rows for each comparison, so the rows must not have been moved out yet.
    std::sort(rows.begin(), rows.end(), [&](int a, int b) {
        for (int column : m_orderColumns) {
            const QVariant first = m_format->value(m_rows[size_t(a)], column);
            const QVariant second = m_format->value(m_rows[size_t(b)], column);
            if (before(first, second) || before(second, first))
                return before(first, second);
        }
        return false;
    });
    return rows;
}

bool MemberCursor::next()
{
    // Both sides are 0 at the start, so the first call steps to the first member. The loop repeats
    // for members without rows, and at the end the current row is cleared so that the value
    // methods give empty values.
    while (m_nextOfMember == m_memberRows.size()) {
        if (++m_member >= m_members.size()) {
            m_current = QByteArray();
            return false;
        }
        // A member added by another workstation between the two reads is passed over.
        m_memberRows = rowsOf(m_members.at(m_member));
        m_nextOfMember = 0;
    }
    // The member's rows were already sorted by rowsOf(), so moving one out disturbs no later
    // comparison and frees its memory as the cursor advances.
    m_current = std::move(m_rows[size_t(m_memberRows[m_nextOfMember++])]);
    return true;
}

QVariant MemberCursor::value(int column) const
{
    // There is no current row before the first next() and after the last.
    return m_current.isNull() ? QVariant() : m_format->value(m_current, column);
}

QVariant MemberCursor::member(const QString& column) const
{
    return member(columnOf(column));
}

QVariant MemberCursor::member(int column) const
{
    // Accepts the -1 that columnOf() gives for an unknown column and answers with an empty value.
    return column < 0 ? QVariant() : value(column);
}

int MemberCursor::personId() const
{
    return value(PersonColumn).toInt();
}

QVariant MemberCursor::unit() const
{
    return value(UnitColumn);
}

QVariant MemberCursor::grade() const
{
    return value(GradeColumn);
}

int MemberCursor::function() const
{
    return value(FunctionColumn).toInt();
}

} // namespace mandrol
