/*
 * Sets up the record card's tables and hands them out by position or by name. The constructor
 * fills a single list in a fixed order: the members at index 0, the per-person tables at 1 to 7
 * and the code tables from 8 on. perPerson() and codeTables() cut their parts out of that list by
 * position alone, so a table inserted elsewhere shifts what they return. open() walks the same
 * list, which opens the members before the tables that follow them.
 */
#include "recordcard/RecordCardDatasets.h"

#include "data/Dataset.h"
#include "recordcard/RecordCardTabs.h"

namespace mandrol
{

namespace
{

const QString PersonId = QStringLiteral("PERSONID");

// The code tables, in the order they are opened; an empty order is the table's key.
const QList<std::pair<QString, QStringList>>& codeTableOrders()
{
    static const QList<std::pair<QString, QStringList>> tables = {
        {QStringLiteral("POSTNR"), {QStringLiteral("POSTNR")}},
        {QStringLiteral("GRAD"), {QStringLiteral("GRAD")}},
        {QStringLiteral("FUNKKODE"), {QStringLiteral("BESKRIVELSE")}},
        {QStringLiteral("BEFOJELSE"), {}},
        {QStringLiteral("FAGGRP"), {}},
        {QStringLiteral("VABEN"), {}},
        {QStringLiteral("AFDELING"), {QStringLiteral("AFDELINGSKODE")}},
        {QStringLiteral("UDDTITLER"), {QStringLiteral("FORKORTELSE")}},
        {QStringLiteral("ENHED"), {}},
        {QStringLiteral("DEKOKODE"), {QStringLiteral("DEKORATIONSKODE")}},
        {QStringLiteral("DUELIGTEGN"), {QStringLiteral("DUELIGTEGN")}},
        {QStringLiteral("MARKKODE"), {QStringLiteral("MARKERINGSKODE")}},
        {QStringLiteral("UDRUSTNING"), {QStringLiteral("BESKRIVELSE")}},
        {QStringLiteral("ENKADRERING"), {}},
    };
    return tables;
}

} // namespace

RecordCardDatasets::RecordCardDatasets(fb::Transaction& transaction, QObject* parent)
    : QObject(parent), m_transaction(transaction)
{
    // The members go in first: members() returns the first entry, and the loop below makes it the
    // master of each per-person table.
    addTable(QLatin1String(RecordCardTabs::MemberTable), {});
    for (const PersonTabDefinition& tab : RecordCardTabs::perPerson()) {
        addTable(tab.table, tab.order);
        Dataset* records = m_tables.last();
        for (const LookupDefinition& lookup : tab.lookups)
            records->addLookupField(lookup);
        records->setMaster(&members(), {PersonId}, {PersonId});
    }
    for (const auto& [name, order] : codeTableOrders())
        addTable(name, order);
    // 1 member table + 7 per-person tables + 14 code tables = 22. A table added to either list
    // needs TableCount raised too, as open() derives its closing step from it.
    Q_ASSERT(m_tables.size() == TableCount);
}

void RecordCardDatasets::addTable(const QString& name, const QStringList& order)
{
    auto* dataset = new Dataset(m_transaction, name, this);
    dataset->setOrder(order);
    m_tables.append(dataset);
}

void RecordCardDatasets::open(const QString& memberColumn, const std::function<void(int)>& step)
{
    // One column only: the database then reads the members along that column's index instead
    // of sorting every member row.
    members().setOrder({memberColumn});
    for (int i = 0; i < m_tables.size(); ++i) {
        step(i + 1);
        m_tables[i]->open();
    }
    step(TableCount + 1);
}

QList<Dataset*> RecordCardDatasets::codeTables() const
{
    // Skips 1 + 7 entries, so the result runs from index 8 to the end.
    return m_tables.mid(1 + RecordCardTabs::perPerson().size());
}

void RecordCardDatasets::rereadPerPerson()
{
    for (Dataset* records : perPerson())
        if (records->isOpen() && !records->isEditing())
            records->refresh();
}

void RecordCardDatasets::setMemberOrder(const QString& column)
{
    members().setOrder({column});
}

QList<Dataset*> RecordCardDatasets::perPerson() const
{
    return m_tables.mid(1, RecordCardTabs::perPerson().size());
}

void RecordCardDatasets::showRecordsOf(const QStringList& perPersonTables)
{
    // An empty list closes the seven tables; a name that is no per-person table has no effect.
    for (Dataset* records : perPerson()) {
        if (perPersonTables.contains(records->table()))
            records->open();
        else
            records->close();
    }
}

Dataset* RecordCardDatasets::table(const QString& name) const
{
    for (Dataset* dataset : m_tables)
        if (dataset->table() == name)
            return dataset;
    return nullptr;
}

RecordCardDatasets::MemberCounts RecordCardDatasets::countMembers() const
{
    const Dataset& memberRows = members();
    const int pNumber = memberRows.fieldIndex(QStringLiteral("PNUMMER"));
    MemberCounts counts{memberRows.rowCount(), 0};
    // Reads by row number instead of moving the current row. Three members, one with a null
    // PNUMMER, give {3, 2}; an empty list gives {0, 0}.
    for (int row = 0; row < counts.members; ++row)
        counts.withPNumber += memberRows.isNullAt(row, pNumber) ? 0 : 1;
    return counts;
}

} // namespace mandrol
