#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace mandrol
{

// The rows of one named data source of a report, read once before the report is laid out.
// A detail pipeline is linked to a master pipeline by a column of each.
class Pipeline
{
public:
    Pipeline() = default;
    Pipeline(QString name, QStringList columns, QList<QVariantList> rows);

    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    const QStringList& columns() const { return m_columns; }
    int columnIndex(const QString& column) const;
    int rowCount() const { return int(m_rows.size()); }
    QVariant value(int row, const QString& column) const;
    QVariant value(int row, int column) const;

    // Adds a column whose value is computed from the row (for example a looked-up text).
    void addColumn(const QString& column, const std::function<QVariant(int row)>& value);

    void linkToMaster(const QString& master, const QString& masterColumn,
                      const QString& detailColumn);
    QString master() const { return m_master; }
    QString masterColumn() const { return m_masterColumn; }
    // The rows belonging to one master value, in this pipeline's order.
    QList<int> rowsFor(const QVariant& masterValue) const;

private:
    QString m_name;
    QStringList m_columns;
    QList<QVariantList> m_rows;
    QString m_master;
    QString m_masterColumn;
    QHash<QString, QList<int>> m_index;
};

} // namespace mandrol
