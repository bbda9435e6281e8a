#pragma once

#include "reports/CodeTexts.h"
#include "reports/MemberCursor.h"
#include "reports/ReportDefinition.h"

#include <QList>
#include <QVariantMap>
#include <functional>

namespace mandrol
{

namespace fb
{
class Transaction;
}

class WorkTableWriter;

// Fills a report's work table from every member: one flat row per printed line with the
// member's identity and address, the unit, grade and function of the current service record
// and their texts. The record card report instead refreshes every member's unit (ENHED of
// STAMKORT). The criteria are applied afterwards, to the work table.
class ReportCollection
{
public:
    // Told the number of members done and the number of members in all, a batch at a time.
    using Progress = std::function<void(int done, int total)>;

    ReportCollection(fb::Transaction& transaction, Progress progress);

    // Throws fb::DbError; the rows written before the failure stay in the work table.
    void run(const ReportDefinition& report);

private:
    // The rows written for a member, or for one of the member's detail rows.
    using RowBuilder = QList<QVariantMap> (ReportCollection::*)(const MemberCursor&) const;

    // What a collection reads besides the member's address and how it makes its rows.
    struct Plan {
        QStringList memberColumns;
        MemberCursor::Details details; // the per-person rows, if the report lists them
        RowBuilder rows;
    };
    static Plan planFor(ReportDefinition::Collection collection);

    void collect(const ReportDefinition& report, MemberCursor& members, RowBuilder rowsOf);
    void writeRows(MemberCursor& members, RowBuilder rowsOf, WorkTableWriter& writer);
    void refreshMemberUnits();

    QList<QVariantMap> alarmPlanRows(const MemberCursor& member) const;
    QList<QVariantMap> telephoneListRows(const MemberCursor& member) const;
    QList<QVariantMap> educationRows(const MemberCursor& member) const;
    QList<QVariantMap> storageControlRows(const MemberCursor& member) const;
    QList<QVariantMap> weaponListRows(const MemberCursor& member) const;
    QList<QVariantMap> equipmentRows(const MemberCursor& member) const;

    // The values every work table takes from the current service record.
    void addServiceValues(QVariantMap& row, const MemberCursor& member, bool withUnitText,
                          bool functionAsNumber = false) const;

    fb::Transaction& m_transaction;
    Progress m_progress;
    CodeTexts m_texts;
};

} // namespace mandrol
