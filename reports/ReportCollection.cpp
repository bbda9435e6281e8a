#include "reports/ReportCollection.h"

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

const QStringList kAddressColumns{
    QStringLiteral("PERSONID"), QStringLiteral("PNUMMER"),   QStringLiteral("FOEDSELSDATO"),
    QStringLiteral("FORNAVNE"), QStringLiteral("EFTERNAVN"), QStringLiteral("COADR"),
    QStringLiteral("ADRESSE"),  QStringLiteral("ADRESSE1"),  QStringLiteral("POSTNR"),
    QStringLiteral("TELEFON"),  QStringLiteral("MOBILTLF")};

const QStringList kFirstWeaponColumns{QStringLiteral("VABENTYPE1"), QStringLiteral("VABENNR1"),
                                      QStringLiteral("VABEN1KAMMER")};

void copy(QVariantMap& row, const MemberCursor& member, const QStringList& columns)
{
    for (const QString& column : columns)
        row.insert(column, member.member(column));
}

// FORNAVNE EFTERNAVN, the address lines that are filled, then always ", " POSTNR and the town.
QString nameLine(const MemberCursor& member, const QString& town)
{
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

const MemberCursor::Details kEducation{
    {QStringLiteral("UDDANNELSEFRA"), QStringLiteral("UDDANNELSETIL"), QStringLiteral("UDDANNELSE"),
     QStringLiteral("MYNDIGHEDENHED"), QStringLiteral("BEFOJELSE"), QStringLiteral("UDLOB"),
     QStringLiteral("STATUS"), QStringLiteral("SEBEMARKNING")},
    QStringLiteral("JOIN UDDANNELSE D ON D.PERSONID = S.PERSONID"),
    QStringLiteral("D.UDDANNELSEFRA, D.UDDANNELSEID")};

// Only the controls on the member's latest control date.
const MemberCursor::Details kStorageControls{
    {QStringLiteral("DATO"), QStringLiteral("ANSVARLIG")},
    QStringLiteral("JOIN VABENOPBKONTROL D ON D.PERSONID = S.PERSONID AND D.DATO = "
                   "(SELECT MAX(W.DATO) FROM VABENOPBKONTROL W WHERE W.PERSONID = S.PERSONID)"),
    QStringLiteral("D.VOKID")};

const MemberCursor::Details kEquipment{
    {QStringLiteral("UDRUSTNINGSNR"), QStringLiteral("UDLEVERETDEN"), QStringLiteral("UDLEVERETAF")},
    QStringLiteral("JOIN UDLEVUDRUST D ON D.PERSONID = S.PERSONID"),
    QStringLiteral("D.UDLEVERETDEN, D.UDLEVUDRUSTID")};

} // namespace

ReportCollection::ReportCollection(fb::Transaction& transaction, Progress progress)
    : m_transaction(transaction), m_progress(std::move(progress))
{
}

void ReportCollection::run(const ReportDefinition& report)
{
    if (report.collection == ReportDefinition::Collection::MemberUnits) {
        refreshMemberUnits();
        return;
    }
    m_texts = CodeTexts::read(m_transaction);
    const Plan plan = planFor(report.collection);
    MemberCursor members(m_transaction, kAddressColumns + plan.memberColumns, plan.details);
    collect(report, members, plan.rows);
}

ReportCollection::Plan ReportCollection::planFor(ReportDefinition::Collection collection)
{
    using Collection = ReportDefinition::Collection;
    switch (collection) {
    case Collection::AlarmPlan:
        return {{QStringLiteral("SNUMMER")}, {}, &ReportCollection::alarmPlanRows};
    case Collection::TelephoneList:
        return {{QStringLiteral("EMAIL")}, {}, &ReportCollection::telephoneListRows};
    case Collection::Education:
        return {{QStringLiteral("KOREUDDANNELSE"), QStringLiteral("SPECIALUDDANNELSE")},
                kEducation,
                &ReportCollection::educationRows};
    case Collection::StorageControl:
        return {kFirstWeaponColumns, kStorageControls, &ReportCollection::storageControlRows};
    case Collection::WeaponList:
        return {kFirstWeaponColumns + QStringList{QStringLiteral("KUPUDLEVERET1"),
                                                  QStringLiteral("VABENTYPE2"),
                                                  QStringLiteral("VABENNR2")},
                {},
                &ReportCollection::weaponListRows};
    case Collection::Equipment:
    case Collection::MemberUnits:
        break;
    }
    return {{}, kEquipment, &ReportCollection::equipmentRows};
}

void ReportCollection::collect(const ReportDefinition& report, MemberCursor& members,
                               RowBuilder rowsOf)
{
    const bool spaces = report.collection == ReportDefinition::Collection::TelephoneList;
    WorkTableWriter writer(m_transaction, report.workTable,
                           spaces ? WorkTableWriter::EmptyText::OneSpace
                                  : WorkTableWriter::EmptyText::NoValue);
    writer.empty();
    try {
        writeRows(members, rowsOf, writer);
    } catch (const fb::DbError&) {
        // The rows made before the failure are kept.
        writer.finish();
        throw;
    }
    writer.finish();
}

void ReportCollection::writeRows(MemberCursor& members, RowBuilder rowsOf,
                                 WorkTableWriter& writer)
{
    const int total = members.memberCount();
    const int batch = std::max(1, (total + kProgressSteps - 1) / kProgressSteps);
    int done = 0;
    int person = -1;
    m_progress(0, total);
    while (members.next()) {
        // A member with several detail rows comes once for each.
        if (members.personId() != person) {
            person = members.personId();
            if (++done % batch == 0)
                m_progress(std::min(done, total), total);
        }
        for (const QVariantMap& row : (this->*rowsOf)(members))
            writer.write(row);
    }
    m_progress(total, total);
}

void ReportCollection::refreshMemberUnits()
{
    EnkadreringCalculation(m_transaction).run(m_progress);
}

void ReportCollection::addServiceValues(QVariantMap& row, const MemberCursor& member,
                                        bool withUnitText, bool functionAsNumber) const
{
    const int function = member.function();
    row.insert(QStringLiteral("ENHED"), member.unit());
    row.insert(QStringLiteral("GRAD"), member.grade());
    row.insert(QStringLiteral("FUNKTION"),
               functionAsNumber ? QVariant(function) : QVariant(QString::number(function)));
    row.insert(QStringLiteral("FUNKTIONBESKRIVELSE"), m_texts.functionText(function));
    if (withUnitText)
        row.insert(QStringLiteral("ENHEDSTEKST"), m_texts.unitText(member.unit()));
}

QList<QVariantMap> ReportCollection::alarmPlanRows(const MemberCursor& member) const
{
    QVariantMap row;
    copy(row, member,
         {QStringLiteral("PERSONID"), QStringLiteral("FOEDSELSDATO"), QStringLiteral("TELEFON"),
          QStringLiteral("MOBILTLF"), QStringLiteral("PNUMMER"), QStringLiteral("SNUMMER")});
    row.insert(QStringLiteral("NAVN"),
               nameLine(member, m_texts.town(member.member(QStringLiteral("POSTNR")))));
    row.insert(QStringLiteral("DELING"), member.unit().toString().left(1));
    addServiceValues(row, member, true, true);
    return {row};
}

QList<QVariantMap> ReportCollection::telephoneListRows(const MemberCursor& member) const
{
    QVariantMap row;
    copy(row, member,
         {QStringLiteral("PERSONID"), QStringLiteral("FORNAVNE"), QStringLiteral("EFTERNAVN"),
          QStringLiteral("COADR"), QStringLiteral("ADRESSE"), QStringLiteral("ADRESSE1"),
          QStringLiteral("POSTNR"), QStringLiteral("TELEFON"), QStringLiteral("MOBILTLF"),
          QStringLiteral("EMAIL")});
    row.insert(QStringLiteral("BYNAVN"), m_texts.town(member.member(QStringLiteral("POSTNR"))));
    addServiceValues(row, member, true);
    return {row};
}

QList<QVariantMap> ReportCollection::educationRows(const MemberCursor& member) const
{
    QVariantMap row;
    copy(row, member,
         kAddressColumns +
             QStringList{QStringLiteral("KOREUDDANNELSE"), QStringLiteral("SPECIALUDDANNELSE")});
    copy(row, member, kEducation.columns);
    row.insert(QStringLiteral("BYNAVN"), m_texts.town(member.member(QStringLiteral("POSTNR"))));
    addServiceValues(row, member, false);
    return {row};
}

QList<QVariantMap> ReportCollection::storageControlRows(const MemberCursor& member) const
{
    QVariantMap row;
    copy(row, member, kAddressColumns + kFirstWeaponColumns + QStringList{QStringLiteral("ANSVARLIG")});
    row.insert(QStringLiteral("VABENOPBDATO"), member.member(QStringLiteral("DATO")));
    row.insert(QStringLiteral("BYNAVN"), m_texts.town(member.member(QStringLiteral("POSTNR"))));
    addServiceValues(row, member, false);
    return {row};
}

QList<QVariantMap> ReportCollection::weaponListRows(const MemberCursor& member) const
{
    QVariantMap first;
    copy(first, member,
         {QStringLiteral("PERSONID"), QStringLiteral("FOEDSELSDATO"), QStringLiteral("FORNAVNE"),
          QStringLiteral("EFTERNAVN"), QStringLiteral("TELEFON"), QStringLiteral("PNUMMER")});
    addServiceValues(first, member, true);
    QVariantMap second = first;
    first.insert(QStringLiteral("VABENTYPE"), member.member(QStringLiteral("VABENTYPE1")));
    first.insert(QStringLiteral("VABENNR"), member.member(QStringLiteral("VABENNR1")));
    first.insert(QStringLiteral("VABEN1KAMMER"), member.member(QStringLiteral("VABEN1KAMMER")));
    first.insert(QStringLiteral("BAMM"), member.member(QStringLiteral("KUPUDLEVERET1")));
    const QVariant secondNumber = member.member(QStringLiteral("VABENNR2"));
    if (secondNumber.toString().isEmpty())
        return {first};
    second.insert(QStringLiteral("VABENTYPE"), member.member(QStringLiteral("VABENTYPE2")));
    second.insert(QStringLiteral("VABENNR"), secondNumber);
    return {first, second};
}

QList<QVariantMap> ReportCollection::equipmentRows(const MemberCursor& member) const
{
    QVariantMap row;
    copy(row, member, kAddressColumns + kEquipment.columns);
    row.insert(QStringLiteral("BYNAVN"), m_texts.town(member.member(QStringLiteral("POSTNR"))));
    row.insert(QStringLiteral("BESKRIVELSE"),
               m_texts.equipmentText(member.member(QStringLiteral("UDRUSTNINGSNR"))));
    addServiceValues(row, member, false);
    return {row};
}

} // namespace mandrol
