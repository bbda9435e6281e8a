#pragma once

#include <QList>
#include <QString>

namespace mandrol
{

// Where a column of a member's rows stands on the record card: its tab and its label, for
// telling the member's changes and data in the card's own words.
class CardFieldNames
{
public:
    struct Place {
        QString tab;   // "Detaljer", "Tjeneste/Udnævnelse", …
        QString label; // "Efternavn", or the column's name where the card shows it unlabelled
    };

    static Place of(const QString& table, const QString& column);
    // The tabs in the card's order, as `Place::tab` names them.
    static QStringList tabs();
    // A tab's caption without its access key and number: "&3 Tjeneste/Udnævnelse" gives
    // "Tjeneste/Udnævnelse".
    static QString plainCaption(const QString& caption);
};

} // namespace mandrol
