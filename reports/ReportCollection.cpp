#include "reports/ReportCollection.h"

#include "enkadrering/EnkadreringCalculation.h"
#include "reports/DetailRows.h"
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

// The detail row's columns, all but the member's key.
void copyDetail(QVariantMap& row, const QVariantMap& detail)
{
    for (auto it = detail.cbegin(); it != detail.cend(); ++it)
        if (it.key() != QLatin1String("PERSONID"))
            row.insert(it.key(), it.value());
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

const QString kEducation = QStringLiteral(
    "SELECT PERSONID, UDDANNELSEFRA, UDDANNELSETIL, UDDANNELSE, MYNDIGHEDENHED, BEFOJELSE, "
    "UDLOB, STATUS, SEBEMARKNING FROM UDDANNELSE ORDER BY PERSONID, UDDANNELSEFRA, UDDANNELSEID");

// Only the controls on the member's latest control date.
const QString kStorageControls = QStringLiteral(
    "SELECT D.PERSONID, D.DATO AS VABENOPBDATO, D.ANSVARLIG FROM VABENOPBKONTROL D "
    "WHERE D.DATO = (SELECT MAX(W.DATO) FROM VABENOPBKONTROL W WHERE W.PERSONID = D.PERSONID) "
    "ORDER BY D.PERSONID, D.VOKID");

const QString kEquipment =
    QStringLiteral("SELECT PERSONID, UDRUSTNINGSNR, UDLEVERETDEN, UDLEVERETAF FROM UDLEVUDRUST "
                   "ORDER BY PERSONID, UDLEVERETDEN, UDLEVUDRUSTID");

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
    MemberCursor members(m_transaction, kAddressColumns + plan.memberColumns);
    const std::optional<DetailRows> details =
        plan.details.isEmpty()
            ? std::nullopt
            : std::optional<DetailRows>(std::in_place, m_transaction, plan.details);
    collect(report, members, details ? &*details : nullptr, plan.rows);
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
                               const DetailRows* details, RowBuilder rowsOf)
{
    const bool spaces = report.collection == ReportDefinition::Collection::TelephoneList;
    WorkTableWriter writer(m_transaction, report.workTable,
                           spaces ? WorkTableWriter::EmptyText::OneSpace
                                  : WorkTableWriter::EmptyText::NoValue);
    writer.empty();
    const int total = members.memberCount();
    const int batch = std::max(1, (total + kProgressSteps - 1) / kProgressSteps);
    int done = 0;
    m_progress(0, total);
    while (members.next()) {
        if (++done % batch == 0)
            m_progress(std::min(done, total), total);
        if (!details) {
            for (const QVariantMap& row : (this->*rowsOf)(members, {}))
                writer.write(row);
            continue;
        }
        for (const QVariantMap& detail : details->of(members.personId()))
            for (const QVariantMap& row : (this->*rowsOf)(members, detail))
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

QList<QVariantMap> ReportCollection::alarmPlanRows(const MemberCursor& member,
                                                   const QVariantMap&) const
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

QList<QVariantMap> ReportCollection::telephoneListRows(const MemberCursor& member,
                                                       const QVariantMap&) const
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

QList<QVariantMap> ReportCollection::educationRows(const MemberCursor& member,
                                                   const QVariantMap& detail) const
{
    QVariantMap row;
    copy(row, member,
         kAddressColumns +
             QStringList{QStringLiteral("KOREUDDANNELSE"), QStringLiteral("SPECIALUDDANNELSE")});
    copyDetail(row, detail);
    row.insert(QStringLiteral("BYNAVN"), m_texts.town(member.member(QStringLiteral("POSTNR"))));
    addServiceValues(row, member, false);
    return {row};
}

QList<QVariantMap> ReportCollection::storageControlRows(const MemberCursor& member,
                                                        const QVariantMap& detail) const
{
    QVariantMap row;
    copy(row, member, kAddressColumns + kFirstWeaponColumns);
    copyDetail(row, detail);
    row.insert(QStringLiteral("BYNAVN"), m_texts.town(member.member(QStringLiteral("POSTNR"))));
    addServiceValues(row, member, false);
    return {row};
}

QList<QVariantMap> ReportCollection::weaponListRows(const MemberCursor& member,
                                                    const QVariantMap&) const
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

QList<QVariantMap> ReportCollection::equipmentRows(const MemberCursor& member,
                                                   const QVariantMap& detail) const
{
    QVariantMap row;
    copy(row, member, kAddressColumns);
    copyDetail(row, detail);
    row.insert(QStringLiteral("BYNAVN"), m_texts.town(member.member(QStringLiteral("POSTNR"))));
    row.insert(QStringLiteral("BESKRIVELSE"),
               m_texts.equipmentText(detail.value(QStringLiteral("UDRUSTNINGSNR"))));
    addServiceValues(row, member, false);
    return {row};
}

} // namespace mandrol
