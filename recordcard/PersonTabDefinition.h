#pragma once

#include "data/Dataset.h" // DatasetModel.h needs the complete type
#include "data/Field.h"
#include "recordcard/ControlDefinition.h"
#include "ui/DatasetModel.h"

namespace mandrol
{

// One of the seven per-person tabs: its table with order and looked-up texts, the columns of
// its list and its controls (on the tab's table or on the card row).
struct PersonTabDefinition {
    QString pageName; // tsTjenUdn
    QString caption;  // "&3 Tjeneste/Udnævnelse"
    QString table;
    QStringList order;
    QList<LookupDefinition> lookups;
    QList<GridColumn> listColumns;
    QList<ControlDefinition> controls;
    GroupArrangement arrangement;
};

} // namespace mandrol
