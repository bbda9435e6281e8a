#pragma once

#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

namespace mandrol
{

namespace fb
{
class Statement;
class Transaction;
} // namespace fb

// Every member in surname order with the current service record (from HentAktuelTjenudn)
// and, when asked for, the member's rows of one per-person table: one statement for the
// whole collection. A member without detail rows still comes once, without detail.
class MemberCursor
{
public:
    struct Detail
    {
        QString table;
        QString key;          // the detail table's key: a row without it has no detail
        QStringList columns;
        QStringList order;
        QString condition;    // more of the join, over D (the detail) and S (the member)
    };

    MemberCursor(fb::Transaction& transaction, const QStringList& memberColumns,
                 const std::optional<Detail>& detail = std::nullopt);
    ~MemberCursor();

    int memberCount() const { return m_memberCount; }

    bool next();
    bool startsMember() const { return m_startsMember; }

    QVariant member(const QString& column) const;
    bool hasDetail() const;
    QVariant detail(const QString& column) const;

    // The current service record's values; empty without one, the function then 0.
    QVariant unit() const;
    QVariant grade() const;
    int function() const;

private:
    static QString selectStatement(const QStringList& memberColumns,
                                   const std::optional<Detail>& detail);

    std::unique_ptr<fb::Statement> m_select;
    int m_memberCount = 0;
    QVariant m_lastMember;
    bool m_startsMember = false;
    bool m_withDetail = false;
};

} // namespace mandrol
