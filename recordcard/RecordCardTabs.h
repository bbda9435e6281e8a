#pragma once

#include "recordcard/PersonTabDefinition.h"

namespace mandrol
{

// What the record card's tabs 2 to 9 hold, as data the window builds its pages from.
class RecordCardTabs
{
public:
    static constexpr auto MemberTable = "STAMKORT";

    // Tab "&2 Detaljer": the card row's controls.
    static const QList<ControlDefinition>& details();
    static const GroupArrangement& detailsArrangement();
    // The read-only "Person" group repeated on tabs 3 to 9.
    static const QList<ControlDefinition>& personGroup();
    // Tabs 3 to 9, in tab order (the per-person tables in the order they are opened).
    static const QList<PersonTabDefinition>& perPerson();
};

} // namespace mandrol
