#pragma once

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace mandrol
{

namespace fb
{
class Statement;
class Transaction;
} // namespace fb

// Every member in surname order with the current service record (from HentAktuelTjenudn):
// one statement for the whole collection. With a per-person table, a member comes once for
// each of its rows there (in the table's own order), and not at all without one.
class MemberCursor
{
public:
    // The per-person table D joined to the member S.
    struct Details {
        QStringList columns; // read from D under their own names
        QString join;        // "JOIN <table> D ON D.PERSONID = S.PERSONID ..."
        QString order;       // the order of a member's rows, e.g. "D.DATO, D.ID"
    };

    MemberCursor(fb::Transaction& transaction, const QStringList& memberColumns,
                 const Details& details = {});
    ~MemberCursor();

    // How many members it gives: with a per-person table, those having rows there.
    int memberCount() const { return m_memberCount; }

    bool next();

    int personId() const;
    QVariant member(const QString& column) const;

    // The current service record's values; empty without one, the function then 0.
    QVariant unit() const;
    QVariant grade() const;
    int function() const;

private:
    static QString selectStatement(const QStringList& memberColumns, const Details& details);

    // Where the select list puts the current service record's values.
    static constexpr int UnitColumn = 1;
    static constexpr int GradeColumn = 2;
    static constexpr int FunctionColumn = 3;

    std::unique_ptr<fb::Statement> m_select;
    QHash<QString, int> m_columnIndexes; // a value is asked for by name many times per row
    int m_memberCount = 0;
};

} // namespace mandrol
