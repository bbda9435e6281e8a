#pragma once

#include "ReportCompany.h"

#include <QDateTime>
#include <QStringList>

namespace mandrol::test
{

// A work table's rows in the order they were written, each as its column values (the
// generated key left out) joined by "|": "~" for no value, dates as yyyy-MM-dd and the
// member as the company's letter.
inline QStringList workTableRows(fb::Transaction& transaction, const ReportCompany& company,
                                 const QString& table, const QString& key)
{
    fb::Statement select(transaction,
                         QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, key));
    select.execute();
    QStringList rows;
    while (select.next()) {
        QStringList values;
        for (int i = 0; i < select.columnCount(); ++i) {
            const QString column = select.column(i).name;
            const QVariant value = select.value(i);
            if (column == key)
                continue;
            if (value.isNull())
                values.append(QStringLiteral("~"));
            else if (column == QLatin1String("PERSONID"))
                values.append(company.letterOf(value.toInt()));
            else if (value.typeId() == QMetaType::QDateTime)
                values.append(value.toDateTime().toString(QStringLiteral("yyyy-MM-dd")));
            else
                values.append(value.toString());
        }
        rows.append(values.join(QLatin1Char('|')));
    }
    return rows;
}

} // namespace mandrol::test
