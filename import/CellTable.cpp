/*
 * Stores the filled cells of a sheet as texts and turns numbers and booleans into the text form
 * used for them. Row and column are packed into one 64-bit key, so only cells with content take up
 * space.
 */
#include "import/CellTable.h"

#include "import/WorkbookError.h"

#include <cmath>

namespace mandrol
{

namespace
{

// "1.5e+20" becomes "1,5E20", "1e-06" becomes "1E-6".
QString generalExponent(const QString& mantissa, int exponent)
{
    return mantissa + QLatin1Char('E') + QString::number(exponent);
}

} // namespace

void CellTable::set(int row, int column, const QString& text)
{
    // Setting an empty text removes the cell, so size() counts filled cells only.
    if (text.isEmpty()) {
        m_cells.remove(key(row, column));
        return;
    }
    // At the limit a new cell is refused, but one already present can still be replaced.
    if (m_cells.size() >= kMaxCells && !m_cells.contains(key(row, column)))
        throw WorkbookError(
            QStringLiteral("Regnearket har flere celler, end programmet kan læse."));
    m_cells.insert(key(row, column), text);
}

QString CellTable::text(int row, int column) const
{
    return m_cells.value(key(row, column));
}

QString CellTable::numberText(double value)
{
    // Infinity and NaN have no number text and give an empty one.
    if (!std::isfinite(value))
        return {};
    if (value == 0)
        return QStringLiteral("0"); // also -0
    // 'g' with 15 digits: fixed notation unless the exponent is below -4 or above 14.
    QString text = QString::number(value, 'g', 15);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    // toInt() drops the plus sign and leading zeros of the exponent: 1e15 is first "1e+15" and
    // ends as "1E15".
    if (e >= 0)
        text = generalExponent(text.left(e), text.mid(e + 1).toInt());
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

QString CellTable::booleanText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace mandrol
