/*
 * Decides what Opret, Gem and Slet do on each tab of the record card and carries it out on the
 * datasets. A tab index is first turned into the tables edited there; states, captions and
 * commands are derived from those. save() stores the card row, then the service records, whose
 * follow-up writes back to the card row, then education and the other tables, and commits at the
 * end. Deleting commits as well, whereas discarding and storePending() do not. create() and
 * discard() share m_rowsBeforeInsert to find the way back to the former row.
 */
#include "recordcard/RecordCardEditing.h"

#include "data/fb/Transaction.h"
#include "recordcard/MemberDeletion.h"
#include "recordcard/RecordCardDatasets.h"
#include "recordcard/RecordCardTabs.h"
#include "recordcard/ServiceFollowUp.h"
#include "ui/MessageService.h"

#include <QDateTime>

namespace mandrol
{

namespace
{

const QString PersonId = QStringLiteral("PERSONID");
const QString Service = QStringLiteral("TJENUDN");
const QString Education = QStringLiteral("UDDANNELSE");
const QString Undo = QStringLiteral("Fortr&yd");
const QString CannotBeUndone = QStringLiteral("\r\nHandlingen kan ikke fortrydes.");

// Tab indexes count from 0 while the captions count from 1: index 2 is the tab captioned 3.
// Subtracting FirstPersonTab from a tab index gives the position in RecordCardTabs::perPerson().
constexpr int FirstPersonTab = 2;
constexpr int EducationTab = 3;
// Tabs 5 to 9 edit the card row besides their own table.
constexpr int FirstTabWithCardRow = 4;

QString deleteTitle(const QString& table)
{
    static const QHash<QString, QString> titles = {
        {Service, QStringLiteral("Slet post i Tjenenste og Udnævnelser")},
        {Education, QStringLiteral("Slet post i Uddannelse")},
        {QStringLiteral("DEKO"), QStringLiteral("Slet post i Dekorationer")},
        {QStringLiteral("DUELIG"), QStringLiteral("Slet post i Udmærkelser")},
        {QStringLiteral("VABENOPBKONTROL"), QStringLiteral("Slet post i Våbenopbevaringskontrol")},
        {QStringLiteral("MARKERING"), QStringLiteral("Slet post i Markeringer")},
        {QStringLiteral("UDLEVUDRUST"), QStringLiteral("Slet post i Udrustning")},
    };
    return titles.value(table, QStringLiteral("Slet post"));
}

const QList<RecordCardEditing::PeriodColumns>& periods()
{
    // Static, because periodNotConfirmed() returns a pointer to an entry, which has to outlive the
    // call.
    static const QList<RecordCardEditing::PeriodColumns> columns{
        {Service, QStringLiteral("TJENUDNFRA"), QStringLiteral("TJENUDNTIL"),
         QStringLiteral("Tjeneste og udnævnelser")},
        {Education, QStringLiteral("UDDANNELSEFRA"), QStringLiteral("UDDANNELSETIL"),
         QStringLiteral("Uddannelse")},
    };
    return columns;
}

void storeAndReread(Dataset& table)
{
    table.post();
    table.refresh(); // a new row takes its place in the order
    // Leaves the last row in the table's order current, which need not be the row just stored.
    table.last();
}

} // namespace

RecordCardEditing::RecordCardEditing(RecordCardDatasets& tables, bool readOnly, QObject* parent)
    : QObject(parent), m_tables(tables), m_readOnly(readOnly)
{
}

QList<Dataset*> RecordCardEditing::tablesOfTab(int tab) const
{
    Dataset* members = &m_tables.members();
    // The overview tab counts as a tab of the member table here, although ownTable() gives nullptr
    // for it.
    if (tab < FirstPersonTab)
        return {members};
    Dataset* own = ownTable(tab);
    return tab < FirstTabWithCardRow ? QList<Dataset*>{own} : QList<Dataset*>{own, members};
}

Dataset* RecordCardEditing::ownTable(int tab) const
{
    if (tab == OverviewTab)
        return nullptr;
    if (tab == DetailsTab)
        return &m_tables.members();
    // Tab 4 reads entry 4 - 2 = 2. There is no range check, so the tab must not lie beyond the
    // last per-person tab.
    return m_tables.table(RecordCardTabs::perPerson()[tab - FirstPersonTab].table);
}

DatasetState RecordCardEditing::tabState(int tab) const
{
    DatasetState state = DatasetState::Browse;
    for (const Dataset* table : tablesOfTab(tab)) {
        // Insert is taken over whenever it is met and Edit cannot replace it, so the order of the
        // two tables does not matter.
        if (table->state() == DatasetState::Insert)
            state = DatasetState::Insert;
        else if (table->state() == DatasetState::Edit && state != DatasetState::Insert)
            state = DatasetState::Edit;
    }
    return state;
}

EditButtonStates RecordCardEditing::buttons(int tab) const
{
    if (m_readOnly || tab == OverviewTab)
        return {false, false, false, QStringLiteral("&Slet")};
    const DatasetState state = tabState(tab);
    EditButtonStates buttons = EditStateDisplay::buttons(state, {true, true, true});
    const QList<Dataset*> tables = tablesOfTab(tab);
    // Looks at the tables themselves, not at `state`: with a new row in the tab's own table and
    // the card row in Edit, `state` is Insert, yet the button must still offer to undo.
    const bool editing = std::any_of(tables.begin(), tables.end(), [](const Dataset* table) {
        return table->state() == DatasetState::Edit;
    });
    if (editing || (tab == EducationTab && state == DatasetState::Insert))
        buttons.sletCaption = Undo;
    return buttons;
}

QList<Dataset*> RecordCardEditing::editable() const
{
    return QList<Dataset*>{&m_tables.members()} + m_tables.perPerson();
}

bool RecordCardEditing::hasPending() const
{
    const QList<Dataset*> tables = editable();
    return std::any_of(tables.begin(), tables.end(),
                       [](const Dataset* table) { return table->isEditing(); });
}

const RecordCardEditing::PeriodColumns* RecordCardEditing::periodNotConfirmed() const
{
    for (const PeriodColumns& period : periods()) {
        const Dataset& records = *m_tables.table(period.table);
        if (!records.isEditing())
            continue;
        const QDateTime from = records.value(period.from).toDateTime();
        const QDateTime to = records.value(period.to).toDateTime();
        // A period with a missing date is not questioned, nor is one that starts and ends at the
        // same moment. From 10 May to 3 May asks; a no returns this period, a yes goes on to the
        // next table.
        if (from.isValid() && to.isValid() && to < from &&
            !MessageService::question(period.title,
                                      QStringLiteral("Til-datoen ligger før Fra-datoen. Skal "
                                                     "perioden gemmes alligevel?"),
                                      QMessageBox::No))
            return &period;
    }
    return nullptr;
}

Dataset* RecordCardEditing::create(int tab)
{
    Dataset* own = ownTable(tab);
    if (own && !m_readOnly) {
        own->checkBrowseMode();
        // The row has to be noted before append() makes the new row current; discard() takes it
        // from here.
        m_rowsBeforeInsert.insert(own, own->currentRow());
        own->append();
    }
    return own;
}

void RecordCardEditing::save()
{
    if (m_readOnly)
        return;
    // The card row comes before the service records, because their follow-up sets and posts
    // further columns of that same row. An exception in any step skips the commit below.
    storeMember();
    storeService();
    Dataset& education = *m_tables.table(Education);
    if (education.isEditing())
        storeAndReread(education);
    for (Dataset* records : m_tables.perPerson())
        if (records->table() != Service && records->table() != Education && records->isEditing())
            records->post();
    m_tables.members().transaction().commitRetaining();
}

void RecordCardEditing::storeMember()
{
    Dataset& members = m_tables.members();
    // Read before post(), which ends the insert state.
    const bool isNew = members.state() == DatasetState::Insert;
    members.post();
    // The insert read back the new key: re-reading keeps that member current.
    if (isNew)
        members.refresh();
}

void RecordCardEditing::storeService()
{
    Dataset& service = *m_tables.table(Service);
    if (!service.isEditing())
        return;
    // The follow-up works out its dates from the periods it gets through the transaction, so the
    // edited record must be posted first.
    service.post();
    followUpService();
    service.refresh();
    service.last();
}

void RecordCardEditing::followUpService()
{
    Dataset& members = m_tables.members();
    fb::Transaction& transaction = members.transaction();
    const QVariant personId = members.value(PersonId);
    const QList<ServicePeriod> periods = ServiceFollowUp::periodsOf(transaction, personId);
    const QDate seniority = ServiceFollowUp::seniorityDate(periods);
    // Without a valid seniority date the column is set to null, which also clears an earlier
    // value.
    members.setValue(QStringLiteral("ANCDATO"),
                     seniority.isValid() ? QVariant(seniority.startOfDay()) : QVariant());
    members.post();
    members.setValue(QStringLiteral("ENHED"), ServiceFollowUp::currentUnit(transaction, personId));
    members.post();
    // This message only informs: the records and both columns are posted by now, and save()
    // continues to its commit.
    if (!ServiceFollowUp::continuous(periods))
        MessageService::error(
            QStringLiteral("Tjeneste og udnævnelser"),
            QStringLiteral("Der er oprettet datoer, der ikke er sammenhængende."));
}

bool RecordCardEditing::discardOrDelete(int tab)
{
    if (m_readOnly || tab == OverviewTab)
        return false;
    const QList<Dataset*> tables = tablesOfTab(tab);
    const bool pending = std::any_of(tables.begin(), tables.end(),
                                     [](const Dataset* table) { return table->isEditing(); });
    // One pending table is enough to make this a discard, so a row is never deleted while the tab
    // has unsaved changes.
    if (!pending)
        return deleteCurrent(tab);
    for (Dataset* table : tables)
        discard(*table);
    return true;
}

void RecordCardEditing::discard(Dataset& table)
{
    // Read before cancel(), which ends the insert state. Cancelling a plain edit does not move the
    // current row here.
    const bool inserting = table.state() == DatasetState::Insert;
    table.cancel();
    const int before = m_rowsBeforeInsert.value(&table, -1);
    m_rowsBeforeInsert.remove(&table);
    // Checked against the row count after cancelling: a noted row 4 is returned to only if at
    // least 5 rows remain. A negative number means that there was no row to return to.
    if (inserting && before >= 0 && before < table.rowCount())
        table.moveTo(before);
}

// A deletion is permanent at once, as a save is: the other workstations stop showing the row
// and nobody waits for it.
bool RecordCardEditing::deleteCurrent(int tab)
{
    // False when there is no current row, the user declines or the removal reports failure; then
    // nothing is committed.
    if (!removeCurrent(tab))
        return false;
    m_tables.members().transaction().commitRetaining();
    return true;
}

bool RecordCardEditing::removeCurrent(int tab)
{
    // The overview tab has no table of its own and must be ruled out by the caller, as
    // discardOrDelete() does.
    Dataset* own = ownTable(tab);
    if (own->currentRow() < 0)
        return false;
    if (tab == DetailsTab) {
        if (!MessageService::question(QStringLiteral("Slet post"),
                                      QStringLiteral("Skal stamkortet slettes?") + CannotBeUndone))
            return false;
        MemberDeletion::deleteCurrent(*own);
        return true;
    }
    if (!MessageService::question(deleteTitle(own->table()),
                                  QStringLiteral("Skal denne post slettes?") + CannotBeUndone))
        return false;
    return own->remove();
}

void RecordCardEditing::storePending()
{
    // Neither ANCDATO nor ENHED is worked out on this path; that happens in save() alone, and only
    // while a service record is pending.
    for (Dataset* records : m_tables.perPerson())
        records->checkBrowseMode();
    m_tables.members().checkBrowseMode();
}

} // namespace mandrol
