#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>

namespace mandrol
{

class Dataset;
namespace fb
{
class Transaction;
}

// The record card's 22 tables on the shared transaction: the members, the seven per-person
// tables that follow the current member, and the code tables for lookups and choice lists.
class RecordCardDatasets : public QObject
{
    Q_OBJECT

public:
    static constexpr int TableCount = 22;

    struct MemberCounts {
        int members = 0;
        int withPNumber = 0;
    };

    explicit RecordCardDatasets(fb::Transaction& transaction, QObject* parent = nullptr);

    // Opens the tables in their fixed order, the members ordered by `memberColumn`. `step(n)`
    // runs before table n (1 to 22) and once more, with 23, after the last.
    void open(const QString& memberColumn, const std::function<void(int)>& step);
    void setMemberOrder(const QString& column);
    // Only the per-person tables a tab shows are kept open, following the current member; the
    // others are closed so that moving to another member reads nothing it does not show.
    void showRecordsOf(const QStringList& perPersonTables);

    Dataset& members() const { return *m_tables.first(); }
    QList<Dataset*> perPerson() const;
    // One of the 22 tables by name; nullptr for another name.
    Dataset* table(const QString& name) const;
    const QList<Dataset*>& all() const { return m_tables; }

    // The code tables of the lookups and choice lists.
    QList<Dataset*> codeTables() const;
    // Re-reads the open per-person tables not being edited, for the code texts they show.
    void rereadPerPerson();

    // Counted over the member rows read, the ones the list shows; the current member stays.
    MemberCounts countMembers() const;

private:
    void addTable(const QString& name, const QStringList& order);

    fb::Transaction& m_transaction;
    QList<Dataset*> m_tables;
};

} // namespace mandrol
