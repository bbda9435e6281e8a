#pragma once

#include "reports/CodeTexts.h"
#include "reports/MemberCursor.h"
#include "reports/ReportDefinition.h"
#include "reports/WorkTableWriter.h"

#include <QList>
#include <QVariantMap>
#include <functional>

namespace mandrol
{

namespace fb
{
class Transaction;
}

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
    using Row = WorkTableWriter::Row;
    // The rows written for a member, or for one of the member's detail rows, made from a
    // blank row.
    using RowBuilder = QList<Row> (ReportCollection::*)(const MemberCursor&, Row blank) const;

    // What a collection reads besides the member's address and how it makes its rows.
    struct Plan {
        QStringList memberColumns;
        MemberCursor::Details details; // the per-person rows, if the report lists them
        QStringList copied;            // the values the work table takes as they are
        RowBuilder rows;
    };
    static Plan planFor(ReportDefinition::Collection collection);

    void collect(const ReportDefinition& report, MemberCursor& members, const Plan& plan);
    void writeRows(MemberCursor& members, const Plan& plan, WorkTableWriter& writer);
    void refreshMemberUnits();

    QList<Row> alarmPlanRows(const MemberCursor& member, Row row) const;
    QList<Row> telephoneListRows(const MemberCursor& member, Row row) const;
    QList<Row> educationRows(const MemberCursor& member, Row row) const;
    QList<Row> storageControlRows(const MemberCursor& member, Row row) const;
    QList<Row> weaponListRows(const MemberCursor& member, Row row) const;
    QList<Row> equipmentRows(const MemberCursor& member, Row row) const;

    // The values every work table takes from the current service record.
    void addServiceValues(Row& row, const MemberCursor& member, bool withUnitText,
                          bool functionAsNumber = false) const;

    fb::Transaction& m_transaction;
    Progress m_progress;
    CodeTexts m_texts;
};

} // namespace mandrol
