/*
 * Holds the fixed table of reports that the other steps are driven by: which rows to collect,
 * which table and order to select, which criteria to offer and which template to load. find()
 * searches the list that all() builds on its first call, so both hand out the same objects. The
 * criteria and order lists above the table are ordinary file-level constants, so all() must not be
 * called while another file's static objects are being initialised, when these lists may still be
 * empty.
 */
#include "reports/ReportDefinition.h"

namespace mandrol
{

namespace
{

using C = Criterion;
using Collection = ReportDefinition::Collection;

// The telephone list's work table has no birth date and the weapon list's no postal code, so
// those two reports do not offer them.
const QList<Criterion> kAlarmPlanCriteria{C::Foedselsdato, C::Enhed, C::Grad, C::Funktion,
                                          C::Markering};
// Shared by the education and the equipment report.
const QList<Criterion> kListCriteria{C::Foedselsdato, C::Postnummer, C::Enhed,
                                     C::Grad,         C::Funktion,   C::Markering};
const QList<Criterion> kTelephoneCriteria{C::Postnummer, C::Enhed, C::Grad, C::Funktion,
                                          C::Markering};
// The only list with Vaabenopbevaring, because its condition needs the column VABENOPBDATO, which
// the storage control rows fill.
const QList<Criterion> kStorageCriteria{C::Foedselsdato, C::Postnummer, C::Enhed,           C::Grad,
                                        C::Funktion,     C::Markering,  C::Vaabenopbevaring};
const QList<Criterion> kWeaponCriteria{C::Foedselsdato, C::Enhed,    C::Vaabentype,
                                       C::Grad,         C::Funktion, C::Markering};
// These are turned into conditions on the member table itself. Funktion and Markering are left
// out, and the member conditions have no line for them.
const QList<Criterion> kRecordCardCriteria{C::Foedselsdato,
                                           C::Koen,
                                           C::Postnummer,
                                           C::Enhed,
                                           C::Mobilisabel,
                                           C::IdKort,
                                           C::Sikkerhedsgodkendelse,
                                           C::Vaabentype,
                                           C::Grad,
                                           C::Koereuddannelse};

// The entries go into the order by clause as they stand, which is why one can carry "desc".
const QStringList kByUnit{QStringLiteral("ENHED"), QStringLiteral("FUNKTION desc")};
const QStringList kByName{QStringLiteral("EFTERNAVN"), QStringLiteral("FORNAVNE")};

QList<ReportDefinition> makeDefinitions()
{
    // The alarm and the cadre plan share collection, table, condition, order and criteria; they
    // differ in key and template only, so a change to the shared values reaches both.
    const QString alarmTable = QStringLiteral("UDSK_ALARMERINGSPLAN");
    const QString alarmBase = QStringLiteral("ALARMERINGSPLANID > 0");
    return {
        {QStringLiteral("ALARMERINGSPLAN"), Collection::AlarmPlan, alarmTable, alarmBase, kByUnit,
         kAlarmPlanCriteria, QStringLiteral("ALARMERINGSPLAN.RTM")},
        {QStringLiteral("ENKADRERINGSPLAN"), Collection::AlarmPlan, alarmTable, alarmBase, kByUnit,
         kAlarmPlanCriteria, QStringLiteral("ENKADRERINGSPLAN.RTM")},
        {QStringLiteral("UDDANNELSESOVERSIGT"), Collection::Education,
         QStringLiteral("UDSK_UDDANNELSESOVERSIGT"), QStringLiteral("PERSONID > 0"),
         kByName + QStringList{QStringLiteral("UDDANNELSEFRA")}, kListCriteria,
         QStringLiteral("UDDANNELSESOVERSIGT.RTM")},
        {QStringLiteral("STAMKORT"),
         Collection::MemberUnits,
         QString(),
         QString(),
         {QStringLiteral("EFTERNAVN")},
         kRecordCardCriteria,
         QStringLiteral("STAMKORT.RTM")},
        {QStringLiteral("TELEFONLISTE"), Collection::TelephoneList,
         QStringLiteral("UDSK_TELEFONLISTE"), QStringLiteral("TELEFONLISTEID > 0"), kByName,
         kTelephoneCriteria, QStringLiteral("TELEFONLISTE.RTM")},
        {QStringLiteral("VÅBENOPBEVARINGSKONTROL"), Collection::StorageControl,
         QStringLiteral("UDSK_VABENOPBKONTROL"), QStringLiteral("PERSONID > 0"), kByUnit,
         kStorageCriteria, QStringLiteral("VABENOPBKONTROL.RTM")},
        {QStringLiteral("VÅBENLISTE"),
         Collection::WeaponList,
         QStringLiteral("UDSK_VABENLISTE"),
         QStringLiteral("VABENLISTEID > 0"),
         {QStringLiteral("VABENTYPE")},
         kWeaponCriteria,
         QStringLiteral("VABENLISTE.RTM")},
        {QStringLiteral("UDRUSTNING"), Collection::Equipment, QStringLiteral("UDSK_UDRUSTNING"),
         QStringLiteral("PERSONID > 0"), kByName, kListCriteria, QStringLiteral("UDRUSTNING.RTM")},
    };
}

} // namespace

const QList<ReportDefinition>& ReportDefinition::all()
{
    // Built once and kept until the program ends, so the pointers from find() stay valid and need
    // no deleting.
    static const QList<ReportDefinition> definitions = makeDefinitions();
    return definitions;
}

const ReportDefinition* ReportDefinition::find(const QString& key)
{
    // The comparison is exact: "STAMKORT" is found, "stamkort" gives null.
    for (const ReportDefinition& definition : all())
        if (definition.key == key)
            return &definition;
    return nullptr;
}

} // namespace mandrol
