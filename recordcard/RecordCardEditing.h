#pragma once

#include "data/Dataset.h"
#include "ui/EditStateDisplay.h"

#include <QHash>
#include <QObject>

namespace mandrol
{

class RecordCardDatasets;

// Creating, saving, discarding and deleting on the record card, tab by tab: the eight tables
// the card edits, which of them each tab edits, the state and buttons a tab shows, and the
// steps of a save with the follow-up of service records. Commands throw fb::DbError at the
// failing step; what was stored before it stays stored.
class RecordCardEditing : public QObject
{
    Q_OBJECT

public:
    static constexpr int OverviewTab = 0;
    static constexpr int DetailsTab = 1;

    // A record of a period, from its start date to its end date.
    struct PeriodColumns {
        QString table;
        QString from;
        QString to;
        QString title; // of the question about an end before the start
    };

    RecordCardEditing(RecordCardDatasets& tables, bool readOnly, QObject* parent = nullptr);

    // The tables edited on a tab, its own table (target of Opret and Slet) first.
    QList<Dataset*> tablesOfTab(int tab) const;
    Dataset* ownTable(int tab) const;
    // Inserting wins over editing when the tab's two tables differ.
    DatasetState tabState(int tab) const;
    EditButtonStates buttons(int tab) const;
    bool hasPending() const;
    // Asks before a pending period whose end lies before its start is stored; the period the
    // user keeps from being stored, else nullptr.
    const PeriodColumns* periodNotConfirmed() const;

    // Appends an empty row to the tab's own table; nullptr on the overview tab.
    Dataset* create(int tab);
    // Stores every pending change in the fixed order with the follow-up of service records,
    // then commits keeping the transaction open. A new member stays current by its key.
    void save();
    // Discards the tab's pending changes, or, with nothing pending, deletes its current row
    // after the question. False when nothing was done.
    bool discardOrDelete(int tab);
    // Stores pending changes before another member becomes current: no follow-up, no commit.
    void storePending();

private:
    QList<Dataset*> editable() const;
    void storeMember();
    void storeService();
    void followUpService();
    bool deleteCurrent(int tab);
    bool removeCurrent(int tab);
    void discard(Dataset& table);

    RecordCardDatasets& m_tables;
    bool m_readOnly;
    // The row that was current when "&Opret" began a new row: discarding returns to it.
    QHash<const Dataset*, int> m_rowsBeforeInsert;
};

} // namespace mandrol
