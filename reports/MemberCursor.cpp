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
    if (a.isNull() || b.isNull())
        return a.isNull() && !b.isNull();
    return QVariant::compare(a, b) == QPartialOrdering::Less;
}

} // namespace

MemberCursor::MemberCursor(fb::Transaction& transaction, const QStringList& memberColumns,
                           const Details& details)
{
    readMemberOrder(transaction);
    readRows(transaction, memberColumns, details);
    m_memberCount = int(std::count_if(m_members.cbegin(), m_members.cend(),
                                      [&](int person) { return m_rows.contains(person); }));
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
    QStringList columns{
        QStringLiteral("S.PERSONID"), QStringLiteral("A.ENKADRERING AS AKT_ENKADRERING"),
        QStringLiteral("A.GRAD AS AKT_GRAD"), QStringLiteral("A.FUNKTION AS AKT_FUNKTION")};
    for (const QString& column : memberColumns)
        if (column != QLatin1String("PERSONID"))
            columns.append(QStringLiteral("S.") + column);
    for (const QString& column : details.columns)
        columns.append(QStringLiteral("D.") + column);
    const int ordering = int(columns.size());
    for (int i = 0; i < details.order.size(); ++i) {
        columns.append(QStringLiteral("D.%1 AS ROW_ORDER%2").arg(details.order[i]).arg(i));
        m_orderColumns.append(ordering + i);
    }
    fb::Statement select(transaction,
                         QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                             QStringLiteral(" FROM STAMKORT S LEFT JOIN "
                                            "HENTAKTUELTJENUDN(S.PERSONID) A ON 1 = 1 ") +
                             details.join);
    for (int i = 0; i < ordering; ++i)
        m_columnIndexes.insert(select.column(i).name, i);
    m_format = select.packedFormat();
    m_rows.reserve(m_members.size());
    select.execute();
    while (select.next())
        m_rows[select.value(PersonColumn).toInt()].append(select.packedRow());
}

void MemberCursor::sortRows(QList<QByteArray>& rows) const
{
    std::sort(rows.begin(), rows.end(), [&](const QByteArray& a, const QByteArray& b) {
        for (int column : m_orderColumns) {
            const QVariant first = m_format->value(a, column);
            const QVariant second = m_format->value(b, column);
            if (before(first, second) || before(second, first))
                return before(first, second);
        }
        return false;
    });
}

bool MemberCursor::next()
{
    while (m_memberRows.isEmpty()) {
        if (++m_member >= m_members.size()) {
            m_current = QByteArray();
            return false;
        }
        // A member added by another workstation between the two reads is passed over.
        m_memberRows = m_rows.take(m_members.at(m_member));
        if (m_memberRows.size() > 1)
            sortRows(m_memberRows);
    }
    m_current = m_memberRows.takeFirst();
    return true;
}

QVariant MemberCursor::value(int column) const
{
    return m_current.isNull() ? QVariant() : m_format->value(m_current, column);
}

QVariant MemberCursor::member(const QString& column) const
{
    const auto found = m_columnIndexes.constFind(column);
    return found != m_columnIndexes.cend() ? value(*found) : QVariant();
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
