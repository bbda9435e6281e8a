#pragma once

#include "data/Dataset.h" // DatasetModel.h needs the complete type
#include "ui/DatasetModel.h"

#include <QList>

namespace mandrol
{

class IniFile;

// The columns of the record card's overview list: the fixed ones and the extra ones the user
// chose in the settings window (section StamkortKolonner of MANDROL.ini).
class OverviewColumns
{
public:
    static const QList<GridColumn>& fixed();
    // The entries the settings window offers, by entry name.
    static const QList<std::pair<QString, GridColumn>>& extraChoices();
    // The extra columns the settings window's list shows, in its order.
    static QList<GridColumn> extra(const IniFile& ini);
    static QList<GridColumn> all(const IniFile& ini);
    // Blue titles order the list when clicked.
    static bool isBlue(const QString& field);
};

} // namespace mandrol
