/*
 * Turns the values of the criteria window into a parameterised select statement. build() chooses
 * the table and its list of lines, addLines() keeps those that the report offers and the user has
 * filled, and add() converts the value and appends condition, parameter and name. The values never
 * enter the SQL text: they are bound to the question marks by position, so conditions and params
 * must grow in the same order. Callers can use the whole statement from sql() or only condition()
 * with params, as the record card data does.
 */
#include "reports/ReportSelection.h"

#include "reports/ReportDefinition.h"

namespace mandrol
{

// One criterion's condition: applied when the report offers the criterion and its column
// holds a value.
struct ReportSelection::Line {
    enum class Value {
        AsStored,
        CodeAsText, // codes reach the work tables' text columns as text
        Gender,     // "Kvinde" → "K", "Mand" → "M", anything else no condition
        Chosen,     // no condition for "(Alle)", whole or cut to `width`
        Twice,      // the condition uses the value twice
    };

    // Several lines can share a criterion, such as the lower and upper bound of a range; each has
    // its own column and applies alone when the other is empty.
    Criterion criterion;
    QString column;
    QString condition;
    QString name;
    Value kind = Value::AsStored;
    int width = 0;
};

namespace
{

using Line = ReportSelection::Line;
using V = Line::Value;
using C = Criterion;

// Usable with each work table that offers Markering, since it needs nothing but a PERSONID column.
// The outer brackets keep it whole among the other conditions.
const QString kMarked =
    QStringLiteral("(PERSONID IN (select M.PERSONID from MARKERING M where M.MARKERINGSKODE = ?))");

QList<Line> workTableLines()
{
    // Both bounds are inclusive: with FRA_POSTNR 8000 and TIL_POSTNR 8200, rows with either number
    // are selected.
    return {
        {C::Foedselsdato, "FRA_FODSELSDATO", "FOEDSELSDATO >= ?", "FFOD"},
        {C::Foedselsdato, "TIL_FODSELSDATO", "FOEDSELSDATO <= ?", "TFOD"},
        {C::Postnummer, "FRA_POSTNR", "POSTNR >= ?", "FPNR"},
        {C::Postnummer, "TIL_POSTNR", "POSTNR <= ?", "TPNR"},
        {C::Enhed, "ENKADRERING", "ENHED LIKE ?", "ENKAD"},
        {C::Grad, "GRAD", "GRAD = ?", "GR"},
        {C::Funktion, "FRA_FUNKTION", "FUNKTION >= ?", "FFUNK", V::CodeAsText},
        {C::Funktion, "TIL_FUNKTION", "FUNKTION <= ?", "TFUNK", V::CodeAsText},
        {C::Vaabentype, "VAABENTYPE", "VABENTYPE = ?", "VTYPE"},
        {C::Vaabenopbevaring, "FRA_VAABENOPB", "VABENOPBDATO >= ?", "FVABENOPB"},
        {C::Vaabenopbevaring, "TIL_VAABENOPB", "VABENOPBDATO <= ?", "TVABENOPB"},
        {C::Markering, "MARKERINGSKODE", kMarked, "MKODE", V::CodeAsText},
    };
}

QList<Line> memberLines()
{
    // These name columns of STAMKORT, where a member has two weapon types in one row, while the
    // weapon list's table has a row for each weapon and a single VABENTYPE.
    return {
        {C::Foedselsdato, "FRA_FODSELSDATO", "FOEDSELSDATO >= ?", "FFOD"},
        {C::Foedselsdato, "TIL_FODSELSDATO", "FOEDSELSDATO <= ?", "TFOD"},
        {C::Koen, "KOEN", "KOEN = ?", "KOEN", V::Gender},
        {C::Postnummer, "FRA_POSTNR", "POSTNR >= ?", "FPNR"},
        {C::Postnummer, "TIL_POSTNR", "POSTNR <= ?", "TPNR"},
        {C::Enhed, "ENKADRERING", "ENHED LIKE ?", "ENKAD"},
        {C::Mobilisabel, "MOBILISABEL", "MOB = ?", "MOB", V::Chosen, 20},
        {C::IdKort, "IDKORTUDLEV", "UDLEVERETIDKORT = ?", "IDKORT"},
        {C::Sikkerhedsgodkendelse, "KLASSIFIKATIONSTYPE", "KLASSIFIKATIONSTYPE = ?", "KLASSE",
         V::Chosen, 3},
        {C::Vaabentype, "VAABENTYPE", "(VABENTYPE1 = ? or VABENTYPE2 = ?)", "VTYPE", V::Twice},
        {C::Koereuddannelse, "KOEREUDDANNELSE", "KOREUDDANNELSE LIKE ?", "KOERE"},
        // The member table has no grade: the grade of the current service record counts.
        {C::Grad, "GRAD",
         "exists (select 1 from HENTAKTUELTJENUDN(STAMKORT.PERSONID) A where A.GRAD = ?)", "GR"},
    };
}

} // namespace

QString ReportSelection::sql() const
{
    QString statement = QStringLiteral("select * from ") + table;
    // The record card report has no base condition, so without criteria the where clause is left
    // out: "select * from STAMKORT order by EFTERNAVN".
    if (!conditions.isEmpty())
        statement += QStringLiteral(" where ") + condition();
    if (!order.isEmpty())
        statement += QStringLiteral(" order by ") + order.join(QStringLiteral(", "));
    return statement;
}

ReportSelection ReportSelection::build(const ReportDefinition& report,
                                       const CriteriaValues& criteria)
{
    ReportSelection selection;
    selection.order = report.order;
    if (report.hasWorkTable()) {
        selection.table = report.workTable;
        selection.conditions.append(report.baseCondition);
        selection.addLines(workTableLines(), report, criteria);
    } else {
        selection.table = QStringLiteral("STAMKORT");
        selection.addLines(memberLines(), report, criteria);
    }
    return selection;
}

void ReportSelection::addLines(const QList<Line>& lines, const ReportDefinition& report,
                               const CriteriaValues& criteria)
{
    // The list's order decides the order of the parameters. A value left over in a column that the
    // report does not offer has no effect.
    for (const Line& line : lines)
        if (report.offers(line.criterion) && criteria.isGiven(line.column))
            add(line, criteria);
}

void ReportSelection::add(const Line& line, const CriteriaValues& criteria)
{
    QVariant value = criteria.value(line.column);
    switch (line.kind) {
    case V::AsStored:
        break;
    case V::CodeAsText:
        // A code stored as the number 12 is bound as "12". A value that cannot be read as a number
        // would become "0".
        value = QString::number(value.toLongLong());
        break;
    case V::Gender: {
        const QString gender = value.toString();
        // Returning here, before anything is appended, leaves conditions and parameters in step;
        // the Chosen case does the same.
        if (gender != QLatin1String("Kvinde") && gender != QLatin1String("Mand"))
            return;
        value = gender.left(1);
        break;
    }
    case V::Chosen:
        if (!criteria.isChosen(line.column, line.width))
            return;
        break;
    case V::Twice:
        // One of the two values is added here and the other after the switch, so that (VABENTYPE1
        // = ? or VABENTYPE2 = ?) gets two parameters, both named VTYPE, for its one condition.
        params.append(value);
        parameterNames.append(line.name);
        break;
    }
    // A new kind whose condition has more than one question mark must add the extra values in the
    // switch, or the parameters of all later conditions would shift.
    conditions.append(line.condition);
    params.append(value);
    parameterNames.append(line.name);
}

} // namespace mandrol
