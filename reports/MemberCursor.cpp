#include "reports/MemberCursor.h"

#include "data/fb/Statement.h"

namespace mandrol
{

MemberCursor::MemberCursor(fb::Transaction& transaction, const QStringList& memberColumns,
                           const Details& details)
{
    // The members the cursor will come to, so that the progress runs evenly to the end.
    m_memberCount =
        fb::Statement(transaction,
                      QStringLiteral("SELECT COUNT(DISTINCT S.PERSONID) FROM STAMKORT S ") +
                          details.join)
            .executeScalar()
            .toInt();
    m_select =
        std::make_unique<fb::Statement>(transaction, selectStatement(memberColumns, details));
    for (int i = 0; i < m_select->columnCount(); ++i)
        m_columnIndexes.insert(m_select->column(i).name, i);
    m_select->execute();
}

MemberCursor::~MemberCursor() = default;

QString MemberCursor::selectStatement(const QStringList& memberColumns, const Details& details)
{
    QStringList columns{
        QStringLiteral("S.PERSONID"), QStringLiteral("A.ENKADRERING AS AKT_ENKADRERING"),
        QStringLiteral("A.GRAD AS AKT_GRAD"), QStringLiteral("A.FUNKTION AS AKT_FUNKTION")};
    for (const QString& column : memberColumns)
        if (column != QLatin1String("PERSONID"))
            columns.append(QStringLiteral("S.") + column);
    for (const QString& column : details.columns)
        columns.append(QStringLiteral("D.") + column);
    QString order = QStringLiteral(" ORDER BY S.EFTERNAVN, S.PERSONID");
    if (!details.order.isEmpty())
        order += QStringLiteral(", ") + details.order;
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM STAMKORT S LEFT JOIN HENTAKTUELTJENUDN(S.PERSONID) A ON 1 = 1 ") +
           details.join + order;
}

bool MemberCursor::next()
{
    return m_select->next();
}

QVariant MemberCursor::member(const QString& column) const
{
    const auto found = m_columnIndexes.constFind(column);
    return found != m_columnIndexes.cend() ? m_select->value(*found) : m_select->value(column);
}

int MemberCursor::personId() const
{
    return m_select->value(0).toInt();
}

QVariant MemberCursor::unit() const
{
    return m_select->value(UnitColumn);
}

QVariant MemberCursor::grade() const
{
    return m_select->value(GradeColumn);
}

int MemberCursor::function() const
{
    return m_select->value(FunctionColumn).toInt();
}

} // namespace mandrol
