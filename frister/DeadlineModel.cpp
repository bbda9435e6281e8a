/*
 * Serves the deadline lines to a table view and, through static functions, gives the same texts
 * and titles to callers without a model. setLines() replaces the whole list at once; data() then
 * looks up the row and passes the column to text(). The Column enum ties it together: it numbers
 * the columns for the view, the title table and the size rule.
 */
#include "frister/DeadlineModel.h"

#include "ui/Formats.h"
#include "ui/SizeRule.h"

#include <QColor>

namespace mandrol
{

namespace
{

struct ColumnDefinition {
    const char* title;
    int designWidth;
};

// Indexed by DeadlineModel::Column, so the entries must stand in the order of the enum.
constexpr ColumnDefinition Columns[DeadlineModel::ColumnCount] = {
    {"Navn", 150}, {"P-nummer", 55}, {"Enhed", 55}, {"Frist", 140},
    {"Dato", 70},  {"Dage", 40},     {"Hvad", 170},
};

const QColor OverdueColour(176, 0, 0);

QStringList kindTexts()
{
    QStringList texts;
    for (const DeadlineKind kind : Deadline::allKinds())
        texts.append(Deadline::kindText(kind));
    return texts;
}

} // namespace

void DeadlineModel::setLines(QList<Deadline> lines)
{
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

int DeadlineModel::rowCount(const QModelIndex& parent) const
{
    // A table has no rows below a cell, so a valid parent gives 0.
    return parent.isValid() ? 0 : int(m_lines.size());
}

int DeadlineModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString DeadlineModel::text(const Deadline& line, int column)
{
    switch (column) {
    case Name:
        return line.name;
    case PNumber:
        return line.pNumber;
    case Unit:
        return line.unit;
    case Kind:
        return Deadline::kindText(line.kind);
    case What:
        return line.what;
    case Date:
        return Formats::date(line.date.startOfDay());
    case DaysLeft:
        // Without a valid date daysLeft keeps its default 0, which would read as due today.
        return line.date.isValid() ? QString::number(line.daysLeft) : QString();
    }
    return QString();
}

QString DeadlineModel::title(int column)
{
    return QString::fromUtf8(Columns[column].title);
}

QVariant DeadlineModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const Deadline& deadline = m_lines.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return text(deadline, index.column());
    case Qt::TextAlignmentRole:
        return index.column() == DaysLeft ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                          : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        // A weapon never checked is red as well: it is overdue although it has no date.
        return deadline.overdue ? QVariant(OverdueColour) : QVariant();
    }
    return {};
}

QVariant DeadlineModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The test on section guards the array lookup in title().
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < ColumnCount)
        return title(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

QList<SizeRule::ColumnContent> DeadlineModel::columnContents()
{
    QList<SizeRule::ColumnContent> contents;
    for (int column = 0; column < ColumnCount; ++column)
        contents.append({title(column), Columns[column].designWidth, {}, 0});
    contents[PNumber].fixedForms = {SizeRule::widestNumber(8)};
    contents[Kind].fixedForms = kindTexts();
    contents[Date].fixedForms = {Formats::date(QDateTime(QDate(2000, 12, 28), QTime()))};
    // Room for a minus sign and five digits, since overdue lines count below zero.
    contents[DaysLeft].fixedForms = {QStringLiteral("-") + SizeRule::widestNumber(5)};
    return contents;
}

} // namespace mandrol
