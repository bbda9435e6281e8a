#pragma once

#include "reports/CriteriaValues.h"

#include <QStringList>
#include <QVariantList>

namespace mandrol
{

struct ReportDefinition;

// Which rows a report prints: the conditions on its table (combined with AND), one "?"
// parameter per value in order, and the order of the rows. Built only from fixed text; every
// criterion value travels as a parameter.
struct ReportSelection {
    QString table;
    QStringList conditions;
    QVariantList params;
    QStringList parameterNames; // the name of each parameter, for reading ("FFOD", "ENKAD")
    QStringList order;

    QString condition() const { return conditions.join(QStringLiteral(" and ")); }
    // The whole statement: "select * from <table> where ... order by ...".
    QString sql() const;

    // Work-table reports select from their work table; the record card report restricts
    // STAMKORT. A criterion the report does not offer is never applied.
    static ReportSelection build(const ReportDefinition& report, const CriteriaValues& criteria);

    // One criterion's condition (defined with the selection's lines).
    struct Line;

private:
    void addLines(const QList<Line>& lines, const ReportDefinition& report,
                  const CriteriaValues& criteria);
    void add(const Line& line, const CriteriaValues& criteria);
};

} // namespace mandrol
