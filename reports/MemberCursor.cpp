#include "reports/MemberCursor.h"

#include "data/fb/Statement.h"

namespace mandrol
{

namespace
{

const QString kDetailPrefix = QStringLiteral("D_");

} // namespace

MemberCursor::MemberCursor(fb::Transaction& transaction, const QStringList& memberColumns,
                           const std::optional<Detail>& detail)
    : m_withDetail(detail.has_value())
{
    m_memberCount =
        fb::Statement(transaction, QStringLiteral("SELECT COUNT(*) FROM STAMKORT"))
            .executeScalar()
            .toInt();
    m_select = std::make_unique<fb::Statement>(transaction,
                                               selectStatement(memberColumns, detail));
    m_select->execute();
}

MemberCursor::~MemberCursor() = default;

QString MemberCursor::selectStatement(const QStringList& memberColumns,
                                      const std::optional<Detail>& detail)
{
    QStringList columns{QStringLiteral("S.PERSONID"),
                        QStringLiteral("A.ENKADRERING AS AKT_ENKADRERING"),
                        QStringLiteral("A.GRAD AS AKT_GRAD"),
                        QStringLiteral("A.FUNKTION AS AKT_FUNKTION")};
    for (const QString& column : memberColumns)
        if (column != QLatin1String("PERSONID"))
            columns.append(QStringLiteral("S.") + column);
    QString from = QStringLiteral(" FROM STAMKORT S LEFT JOIN HENTAKTUELTJENUDN(S.PERSONID) A "
                                  "ON 1 = 1");
    QStringList order{QStringLiteral("S.EFTERNAVN"), QStringLiteral("S.PERSONID")};
    if (detail) {
        for (const QString& column : detail->columns + QStringList{detail->key})
            columns.append(QStringLiteral("D.%1 AS %2%1").arg(column, kDetailPrefix));
        from += QStringLiteral(" LEFT JOIN %1 D ON D.PERSONID = S.PERSONID").arg(detail->table);
        if (!detail->condition.isEmpty())
            from += QStringLiteral(" AND ") + detail->condition;
        for (const QString& column : detail->order + QStringList{detail->key})
            order.append(QStringLiteral("D.") + column);
    }
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + from +
           QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
}

bool MemberCursor::next()
{
    if (!m_select->next())
        return false;
    const QVariant person = m_select->value(0);
    m_startsMember = person != m_lastMember;
    m_lastMember = person;
    return true;
}

QVariant MemberCursor::member(const QString& column) const
{
    return m_select->value(column);
}

bool MemberCursor::hasDetail() const
{
    return m_withDetail && !m_select->value(m_select->columnCount() - 1).isNull();
}

QVariant MemberCursor::detail(const QString& column) const
{
    return m_select->value(kDetailPrefix + column);
}

QVariant MemberCursor::unit() const
{
    return m_select->value(QStringLiteral("AKT_ENKADRERING"));
}

QVariant MemberCursor::grade() const
{
    return m_select->value(QStringLiteral("AKT_GRAD"));
}

int MemberCursor::function() const
{
    return m_select->value(QStringLiteral("AKT_FUNKTION")).toInt();
}

} // namespace mandrol
