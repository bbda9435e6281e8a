#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace mandrol
{

class Dataset;

// The values of the shared criteria row, by column of KRITERIER. A criterion is given when
// its column holds a value that is not empty.
class CriteriaValues
{
public:
    CriteriaValues() = default;
    explicit CriteriaValues(QVariantMap values) : m_values(std::move(values)) {}
    // The current row of an open KRITERIER dataset.
    static CriteriaValues fromRow(const Dataset& criteria);

    bool isGiven(const QString& column) const;
    QVariant value(const QString& column) const { return m_values.value(column); }
    QString text(const QString& column) const { return value(column).toString(); }
    // Given and not the list's first entry "(Alle)", whole or cut to the column's width.
    bool isChosen(const QString& column, int width) const;

    void set(const QString& column, const QVariant& value) { m_values.insert(column, value); }

    // Every criteria column, as "&Nulstil" clears them.
    static const QStringList& columns();

private:
    QVariantMap m_values;
};

} // namespace mandrol
