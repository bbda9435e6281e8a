#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

namespace mandrol
{

namespace fb
{
class PackedRowFormat;
class Transaction;
} // namespace fb

// Every member in surname order with the current service record (from HentAktuelTjenudn).
// With a per-person table, a member comes once for each of its rows there (in the table's own
// order), and not at all without one.
//
// The database sorts only the members (by surname, in the database's own collation); their
// rows are read unsorted and put in that order here. Sorting the whole rows made the database
// copy every selected text at its full width, which cost more than reading them.
class MemberCursor
{
public:
    // The per-person table D joined to the member S.
    struct Details {
        QStringList columns; // read from D under their own names
        QString join;        // "JOIN <table> D ON D.PERSONID = S.PERSONID ..."
        QStringList order;   // D's columns that order a member's rows, ascending, the
                             // last one unique; dates and numbers, empty ones first
    };

    MemberCursor(fb::Transaction& transaction, const QStringList& memberColumns,
                 const Details& details = {});
    ~MemberCursor();

    // How many members it gives: with a per-person table, those having rows there.
    int memberCount() const { return m_memberCount; }

    bool next();

    int personId() const;
    QVariant member(const QString& column) const;
    // A column's place, looked up once for values asked for row after row; -1 when absent.
    int columnOf(const QString& column) const { return m_columnIndexes.value(column, -1); }
    QVariant member(int column) const;

    // The current service record's values; empty without one, the function then 0.
    QVariant unit() const;
    QVariant grade() const;
    int function() const;

private:
    void readMemberOrder(fb::Transaction& transaction);
    void readRows(fb::Transaction& transaction, const QStringList& memberColumns,
                  const Details& details);
    // The indexes of a member's rows, in the per-person table's order.
    std::vector<int> rowsOf(int person) const;
    QVariant value(int column) const;

    // Where the select list puts the current service record's values.
    static constexpr int PersonColumn = 0;
    static constexpr int UnitColumn = 1;
    static constexpr int GradeColumn = 2;
    static constexpr int FunctionColumn = 3;

    QList<int> m_members;           // in surname order
    std::vector<QByteArray> m_rows; // packed, as read; each is given up once it has come
    // Each row's member and index, sorted, so that a member's rows are found without a hash
    // entry per member.
    std::vector<std::pair<int, int>> m_rowsByMember;
    std::shared_ptr<const fb::PackedRowFormat> m_format;
    QHash<QString, int> m_columnIndexes; // a value is asked for by name many times per row
    QList<int> m_orderColumns;           // of the per-person table's order
    qsizetype m_member = -1;
    // The current member's rows still to come (Qt 6.4's QVarLengthArray leaks on a move).
    std::vector<int> m_memberRows;
    size_t m_nextOfMember = 0;
    QByteArray m_current;
    int m_memberCount = 0;
};

} // namespace mandrol
