/*
 * Runs the collection step of a report. For a report with a work table, run() reads the code
 * texts, picks a Plan and sets up a member cursor with the plan's columns and joins; collect()
 * empties the table, and writeRows() copies the plain values and hands each row to the plan's
 * builder for the rest. The record card report takes another way: its units are recalculated and
 * no work table is written. The column lists tie the steps together, as a name in Plan::copied is
 * looked up both in the cursor and in the work table.
 */
#include "reports/ReportCollection.h"

#include "data/HeapReuse.h"
#include "data/fb/DbError.h"
#include "enkadrering/EnkadreringCalculation.h"
#include "reports/ReportDefinition.h"
#include "reports/WorkTableWriter.h"

#include <algorithm>

namespace mandrol
{

namespace
{

// Enough steps for a smooth progress bar.
constexpr int kProgressSteps = 100;

// Read for each report that fills a work table, even where the table takes only some of them:
// nameLine() and the town lookups rely on the name, address and POSTNR columns being in the
// cursor.
const QStringList kAddressColumns{
    QStringLiteral("PERSONID"), QStringLiteral("PNUMMER"),   QStringLiteral("FOEDSELSDATO"),
    QStringLiteral("FORNAVNE"), QStringLiteral("EFTERNAVN"), QStringLiteral("COADR"),
    QStringLiteral("ADRESSE"),  QStringLiteral("ADRESSE1"),  QStringLiteral("POSTNR"),
    QStringLiteral("TELEFON"),  QStringLiteral("MOBILTLF")};

const QStringList kEducationColumns{QStringLiteral("KOREUDDANNELSE"),
                                    QStringLiteral("SPECIALUDDANNELSE")};

const QStringList kFirstWeaponColumns{QStringLiteral("VABENTYPE1"), QStringLiteral("VABENNR1"),
                                      QStringLiteral("VABEN1KAMMER")};

// The member's values each work table takes as they are.
const QStringList kAlarmPlanColumns{QStringLiteral("PERSONID"), QStringLiteral("FOEDSELSDATO"),
                                    QStringLiteral("TELEFON"),  QStringLiteral("MOBILTLF"),
                                    QStringLiteral("PNUMMER"),  QStringLiteral("SNUMMER")};
const QStringList kTelephoneListColumns{QStringLiteral("PERSONID"),  QStringLiteral("FORNAVNE"),
                                        QStringLiteral("EFTERNAVN"), QStringLiteral("COADR"),
                                        QStringLiteral("ADRESSE"),   QStringLiteral("ADRESSE1"),
                                        QStringLiteral("POSTNR"),    QStringLiteral("TELEFON"),
                                        QStringLiteral("MOBILTLF"),  QStringLiteral("EMAIL")};
const QStringList kWeaponListColumns{QStringLiteral("PERSONID"), QStringLiteral("FOEDSELSDATO"),
                                     QStringLiteral("FORNAVNE"), QStringLiteral("EFTERNAVN"),
                                     QStringLiteral("TELEFON"),  QStringLiteral("PNUMMER")};

// FORNAVNE EFTERNAVN, the address lines that are filled, then always ", " POSTNR and the town.
QString nameLine(const MemberCursor& member, const QString& town)
{
    // With FORNAVNE "A", EFTERNAVN "B", ADRESSE "Road 1", POSTNR 8000, the town "Town" and the
    // other two address columns empty, the result is "A B, Road 1, 8000 Town". Empty lines are
    // skipped so that no double commas appear.
    QString line = member.member(QStringLiteral("FORNAVNE")).toString() + QLatin1Char(' ') +
                   member.member(QStringLiteral("EFTERNAVN")).toString();
    for (const char* column : {"COADR", "ADRESSE", "ADRESSE1"}) {
        const QString part = member.member(QString::fromLatin1(column)).toString();
        if (!part.isEmpty())
            line += QStringLiteral(", ") + part;
    }
    return line + QStringLiteral(", ") + member.member(QStringLiteral("POSTNR")).toString() +
           QLatin1Char(' ') + town;
}

// The inner JOIN gives one row per course and none for a member without courses. S is the member
// table's alias in the cursor's statement, so the join text depends on that name.
const MemberCursor::Details kEducation{
    {QStringLiteral("UDDANNELSEFRA"), QStringLiteral("UDDANNELSETIL"), QStringLiteral("UDDANNELSE"),
     QStringLiteral("MYNDIGHEDENHED"), QStringLiteral("BEFOJELSE"), QStringLiteral("UDLOB"),
     QStringLiteral("STATUS"), QStringLiteral("SEBEMARKNING")},
    QStringLiteral("JOIN UDDANNELSE D ON D.PERSONID = S.PERSONID"),
    {QStringLiteral("UDDANNELSEFRA"), QStringLiteral("UDDANNELSEID")}};

// Only the controls on the member's latest control date.
const MemberCursor::Details kStorageControls{
    {QStringLiteral("DATO"), QStringLiteral("ANSVARLIG")},
    QStringLiteral("JOIN VABENOPBKONTROL D ON D.PERSONID = S.PERSONID AND D.DATO = "
                   "(SELECT MAX(W.DATO) FROM VABENOPBKONTROL W WHERE W.PERSONID = S.PERSONID)"),
    {QStringLiteral("VOKID")}};

// One row per item handed out to the member, and none for a member without any.
const MemberCursor::Details kEquipment{
    {QStringLiteral("UDRUSTNINGSNR"), QStringLiteral("UDLEVERETDEN"),
     QStringLiteral("UDLEVERETAF")},
    QStringLiteral("JOIN UDLEVUDRUST D ON D.PERSONID = S.PERSONID"),
    {QStringLiteral("UDLEVERETDEN"), QStringLiteral("UDLEVUDRUSTID")}};

} // namespace

ReportCollection::ReportCollection(fb::Transaction& transaction, Progress progress)
    : m_transaction(transaction), m_progress(std::move(progress))
{
}

void ReportCollection::run(const ReportDefinition& report)
{
    const HeapReuse::DuringJob job;
    if (report.collection == ReportDefinition::Collection::MemberUnits) {
        refreshMemberUnits();
        return;
    }
    // Read anew for each run and before any row is built, because the row builders take town,
    // unit, function and equipment texts from m_texts.
    m_texts = CodeTexts::read(m_transaction);
    const Plan plan = planFor(report.collection);
    MemberCursor members(m_transaction, kAddressColumns + plan.memberColumns, plan.details);
    collect(report, members, plan);
}

ReportCollection::Plan ReportCollection::planFor(ReportDefinition::Collection collection)
{
    using Collection = ReportDefinition::Collection;
    switch (collection) {
    case Collection::AlarmPlan:
        return {
            {QStringLiteral("SNUMMER")}, {}, kAlarmPlanColumns, &ReportCollection::alarmPlanRows};
    case Collection::TelephoneList:
        return {{QStringLiteral("EMAIL")},
                {},
                kTelephoneListColumns,
                &ReportCollection::telephoneListRows};
    case Collection::Education:
        return {kEducationColumns, kEducation,
                kAddressColumns + kEducationColumns + kEducation.columns,
                &ReportCollection::educationRows};
    case Collection::StorageControl:
        // DATO is read but not copied under its own name: the work table calls it VABENOPBDATO,
        // and storageControlRows() sets it there.
        return {kFirstWeaponColumns, kStorageControls,
                kAddressColumns + kFirstWeaponColumns + QStringList{QStringLiteral("ANSVARLIG")},
                &ReportCollection::storageControlRows};
    case Collection::WeaponList:
        return {kFirstWeaponColumns + QStringList{QStringLiteral("KUPUDLEVERET1"),
                                                  QStringLiteral("VABENTYPE2"),
                                                  QStringLiteral("VABENNR2")},
                {},
                kWeaponListColumns,
                &ReportCollection::weaponListRows};
    // Equipment gets its plan from the return below the switch. MemberUnits is listed only to
    // complete the cases, as run() returns before asking for its plan.
    case Collection::Equipment:
    case Collection::MemberUnits:
        break;
    }
    return {{}, kEquipment, kAddressColumns + kEquipment.columns, &ReportCollection::equipmentRows};
}

void ReportCollection::collect(const ReportDefinition& report, MemberCursor& members,
                               const Plan& plan)
{
    const bool spaces = report.collection == ReportDefinition::Collection::TelephoneList;
    WorkTableWriter writer(m_transaction, report.workTable,
                           spaces ? WorkTableWriter::EmptyText::OneSpace
                                  : WorkTableWriter::EmptyText::NoValue);
    // The table is filled from scratch each time. ALARMERINGSPLAN and ENKADRERINGSPLAN even share
    // one table, so rows left by one would be printed with the other.
    writer.empty();
    try {
        writeRows(members, plan, writer);
    } catch (const fb::DbError&) {
        // The rows made before the failure are kept.
        writer.finish();
        // The same error goes on to the caller, which thus learns that the table holds only part
        // of the members.
        throw;
    }
    writer.finish();
}

void ReportCollection::writeRows(MemberCursor& members, const Plan& plan, WorkTableWriter& writer)
{
    // Where each value taken as it is lies in the member's row and in the work table's, looked
    // up once rather than by name for every row.
    QList<std::pair<int, int>> copies;
    for (const QString& column : plan.copied)
        copies.append({members.columnOf(column), writer.columnOf(column)});
    const int total = members.memberCount();
    // Rounded up, so that there are at most 100 steps: 250 members give (250 + 99) / 100 = 3, a
    // call after every third member. With no members the division gives 0, and max() makes it 1,
    // which keeps the remainder below from dividing by zero.
    const int batch = std::max(1, (total + kProgressSteps - 1) / kProgressSteps);
    int done = 0;
    int person = -1;
    m_progress(0, total);
    while (members.next()) {
        // A member with several detail rows comes once for each.
        if (members.personId() != person) {
            // Members are counted, not rows, to match total. This works as long as the rows of one
            // member follow each other; a member whose rows were split up would be counted again,
            // and min() keeps the reported number from passing total.
            person = members.personId();
            if (++done % batch == 0)
                m_progress(std::min(done, total), total);
        }
        // Each cursor row starts from a new blank row, so that no value set for the previous one
        // is carried over.
        Row blank = writer.row();
        for (const auto& [from, to] : copies)
            blank.set(to, members.member(from));
        // plan.rows points to one of the builder methods, called here on this object. It receives
        // its own copy of the row and may return more than one, as weaponListRows() does.
        for (const Row& row : (this->*plan.rows)(members, blank))
            writer.write(row);
    }
    // Completes the bar when the last batch was not full: with 250 members in batches of 3, the
    // loop's last call reports 249.
    m_progress(total, total);
}

void ReportCollection::refreshMemberUnits()
{
    EnkadreringCalculation(m_transaction).run(m_progress);
}

void ReportCollection::addServiceValues(Row& row, const MemberCursor& member, bool withUnitText,
                                        bool functionAsNumber) const
{
    // FUNKTION goes in as a number for the alarm plan alone; the other builders leave
    // functionAsNumber false and store it as text, for example "12". withUnitText is false for the
    // education, storage control and equipment rows, which leave ENHEDSTEKST unset.
    const int function = member.function();
    row.set(QStringLiteral("ENHED"), member.unit());
    row.set(QStringLiteral("GRAD"), member.grade());
    row.set(QStringLiteral("FUNKTION"),
            functionAsNumber ? QVariant(function) : QVariant(QString::number(function)));
    row.set(QStringLiteral("FUNKTIONBESKRIVELSE"), m_texts.functionText(function));
    if (withUnitText)
        row.set(QStringLiteral("ENHEDSTEKST"), m_texts.unitText(member.unit()));
}

QList<ReportCollection::Row> ReportCollection::alarmPlanRows(const MemberCursor& member,
                                                             Row row) const
{
    row.set(QStringLiteral("NAVN"),
            nameLine(member, m_texts.town(member.member(QStringLiteral("POSTNR")))));
    // The first character of the unit: "210" gives "2", and a member without a unit gets an empty
    // text.
    row.set(QStringLiteral("DELING"), member.unit().toString().left(1));
    addServiceValues(row, member, true, true);
    return {row};
}

QList<ReportCollection::Row> ReportCollection::telephoneListRows(const MemberCursor& member,
                                                                 Row row) const
{
    row.set(QStringLiteral("BYNAVN"), m_texts.town(member.member(QStringLiteral("POSTNR"))));
    addServiceValues(row, member, true);
    return {row};
}

QList<ReportCollection::Row> ReportCollection::educationRows(const MemberCursor& member,
                                                             Row row) const
{
    row.set(QStringLiteral("BYNAVN"), m_texts.town(member.member(QStringLiteral("POSTNR"))));
    addServiceValues(row, member, false);
    return {row};
}

QList<ReportCollection::Row> ReportCollection::storageControlRows(const MemberCursor& member,
                                                                  Row row) const
{
    // The storage control criteria compare this column, so it must hold the date and not a
    // formatted text.
    row.set(QStringLiteral("VABENOPBDATO"), member.member(QStringLiteral("DATO")));
    row.set(QStringLiteral("BYNAVN"), m_texts.town(member.member(QStringLiteral("POSTNR"))));
    addServiceValues(row, member, false);
    return {row};
}

QList<ReportCollection::Row> ReportCollection::weaponListRows(const MemberCursor& member,
                                                              Row first) const
{
    // The common values are set before the row is copied, so both weapon rows carry them, while
    // the weapon columns set afterwards stay apart. The first row is returned even when the member
    // has no weapon at all.
    addServiceValues(first, member, true);
    Row second = first;
    first.set(QStringLiteral("VABENTYPE"), member.member(QStringLiteral("VABENTYPE1")));
    first.set(QStringLiteral("VABENNR"), member.member(QStringLiteral("VABENNR1")));
    first.set(QStringLiteral("VABEN1KAMMER"), member.member(QStringLiteral("VABEN1KAMMER")));
    first.set(QStringLiteral("BAMM"), member.member(QStringLiteral("KUPUDLEVERET1")));
    const QVariant secondNumber = member.member(QStringLiteral("VABENNR2"));
    // The number decides whether there is a second row: VABENTYPE2 without a VABENNR2 gives one
    // row only. With both numbers filled the member gets two rows, and VABEN1KAMMER and BAMM are
    // set in the first alone, since they belong to the first weapon.
    if (secondNumber.toString().isEmpty())
        return {first};
    second.set(QStringLiteral("VABENTYPE"), member.member(QStringLiteral("VABENTYPE2")));
    second.set(QStringLiteral("VABENNR"), secondNumber);
    return {first, second};
}

QList<ReportCollection::Row> ReportCollection::equipmentRows(const MemberCursor& member,
                                                             Row row) const
{
    row.set(QStringLiteral("BYNAVN"), m_texts.town(member.member(QStringLiteral("POSTNR"))));
    // The cursor's details carry only the item number, so its text is looked up here for each row.
    row.set(QStringLiteral("BESKRIVELSE"),
            m_texts.equipmentText(member.member(QStringLiteral("UDRUSTNINGSNR"))));
    addServiceValues(row, member, false);
    return {row};
}

} // namespace mandrol
