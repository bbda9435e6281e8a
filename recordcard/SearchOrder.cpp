/*
 * Holds the fixed list of member orders and turns columns or stored numbers into positions in it,
 * so the sequence of the entries matters to callers that keep an index.
 */
#include "recordcard/SearchOrder.h"

namespace mandrol
{

const QList<SearchOrder>& SearchOrder::all()
{
    static const QList<SearchOrder> orders = {
        {QStringLiteral("Fødselsdag"), QStringLiteral("FOEDSELSDATO")},
        {QStringLiteral("Efternavn"), QStringLiteral("EFTERNAVN")},
        {QStringLiteral("Fornavne"), QStringLiteral("FORNAVNE")},
        {QStringLiteral("Telefon"), QStringLiteral("TELEFON")},
        {QStringLiteral("Enkadrering"), QStringLiteral("ENHED")},
    };
    return orders;
}

int SearchOrder::indexOfColumn(const QString& column)
{
    for (int i = 0; i < all().size(); ++i)
        if (all()[i].column == column)
            return i;
    return -1;
}

int SearchOrder::validIndex(int index)
{
    // Positions 0 to 4 pass unchanged; the -1 of indexOfColumn() or a stored 5 becomes 0.
    return index >= 0 && index < all().size() ? index : 0;
}

} // namespace mandrol
