#pragma once

#include <QHash>
#include <QString>

namespace mandrol
{

// The cells of one worksheet as texts, addressed by the sheet's own row and column (row 1 and
// column A being 1). A cell never set is empty.
class CellTable
{
public:
    // More cells than any member list holds; a file claiming more is refused, not read.
    static constexpr qsizetype kMaxCells = 4'000'000;

    void set(int row, int column, const QString& text);
    QString text(int row, int column) const;
    qsizetype size() const { return m_cells.size(); }

    // The text of a number in general format: up to 15 significant digits, no thousands
    // separator, "," before decimals (8000 gives "8000", 12.5 gives "12,5").
    static QString numberText(double value);
    static QString booleanText(bool value);

private:
    static quint64 key(int row, int column)
    {
        return (quint64(quint32(row)) << 32) | quint32(column);
    }

    QHash<quint64, QString> m_cells;
};

} // namespace mandrol
