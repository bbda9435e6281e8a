/*
 * Counts, for each given use, the rows that hold the current code, and joins the counts above zero
 * into one Danish phrase. Each use costs one query in the transaction of the code table's dataset.
 */
#include "ui/CodeUseCount.h"

#include "data/Dataset.h"
#include "data/fb/Statement.h"

namespace mandrol
{

QString CodeUseCount::describe(const Dataset& codes, const QList<CodeUse>& uses)
{
    QStringList parts;
    for (const CodeUse& use : uses) {
        const int rows = count(codes, use);
        if (rows > 0)
            parts.append(QStringLiteral("%1 %2").arg(rows).arg(rows == 1 ? use.one : use.many));
    }
    // Three parts "7 a", "2 b" and "1 c" become "7 a, 2 b og 1 c"; a single part stands alone, and
    // no parts give an empty string.
    if (parts.size() < 2)
        return parts.join(QString());
    const QString last = parts.takeLast();
    return parts.join(QStringLiteral(", ")) + QStringLiteral(" og ") + last;
}

int CodeUseCount::count(const Dataset& codes, const CodeUse& use)
{
    const QVariant code = codes.value(use.codeColumn);
    // A row without a code counts as unused, and the database is not asked.
    if (code.isNull() || code.toString().trimmed().isEmpty())
        return 0;
    // The names come from the program's own definitions; the code is a parameter.
    QStringList conditions;
    QVariantList values;
    for (const QString& column : use.columns) {
        conditions.append(column + QStringLiteral(" = ?"));
        values.append(code);
    }
    // One count with OR: a row that holds the code in two of the columns is counted once.
    return fb::Statement(codes.transaction(),
                         QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                             .arg(use.table, conditions.join(QStringLiteral(" OR "))))
        .executeScalar(values)
        .toInt();
}

} // namespace mandrol
