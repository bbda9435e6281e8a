#pragma once

#include "frister/Deadline.h"

#include <QAbstractTableModel>

namespace mandrol
{

namespace SizeRule
{
struct ColumnContent;
}

// The deadline list's lines for its grid: overdue lines in red.
class DeadlineModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Name, PNumber, Unit, Kind, Date, DaysLeft, What, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void setLines(QList<Deadline> lines);
    const QList<Deadline>& lines() const { return m_lines; }
    const Deadline& line(int row) const { return m_lines.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // A line's value in a column as the list and the print show it.
    static QString text(const Deadline& line, int column);
    static QString title(int column);
    // What each column must be able to show, for the size rule.
    static QList<SizeRule::ColumnContent> columnContents();

private:
    QList<Deadline> m_lines;
};

} // namespace mandrol
