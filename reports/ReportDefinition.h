#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace mandrol
{

// The criteria of the criteria window, one per label.
enum class Criterion {
    Foedselsdato,
    Koen,
    Postnummer,
    Enhed,
    Mobilisabel,
    IdKort,
    Sikkerhedsgodkendelse,
    Vaabentype,
    Grad,
    Koereuddannelse,
    Funktion,
    Markering,
    Vaabenopbevaring,
};

// What a report key stands for: its work table and the selection over it, the criteria it
// offers and its template. The record card report has no work table; it prints the members.
struct ReportDefinition {
    enum class Collection {
        AlarmPlan,
        Education,
        TelephoneList,
        StorageControl,
        WeaponList,
        Equipment,
        MemberUnits
    };

    QString key; // "ALARMERINGSPLAN", compared exactly
    Collection collection;
    QString workTable;     // empty for the record card report
    QString baseCondition; // the selection's first condition, true for every row
    QStringList order;     // the selection's order by columns
    QList<Criterion> offered;
    QString templateFile; // file name in the template folder

    bool hasWorkTable() const { return !workTable.isEmpty(); }
    bool offers(Criterion criterion) const { return offered.contains(criterion); }

    // Null for an unknown key.
    static const ReportDefinition* find(const QString& key);
    static const QList<ReportDefinition>& all();
};

} // namespace mandrol
