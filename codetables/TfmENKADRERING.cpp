/*
 * Sets up the reference table editor for ENKADRERING, whose rows are referred to from two tables.
 */
#include "codetables/TfmENKADRERING.h"

namespace mandrol
{

TfmENKADRERING::TfmENKADRERING(QWidget* parent) : CodeTableWindow(definition(), parent) {}

// Rows start in ENKADRERINGID order, a column neither listed nor searchable. References go by
// ENHED instead: STAMKORT holds it under the same name, TJENUDN in ENKADRERING, so both tables are
// named in uses.
CodeTableDefinition TfmENKADRERING::definition()
{
    return {
        .windowClass = "TfmENKADRERING",
        .caption = "Enkadrering",
        .table = "ENKADRERING",
        .size = {505, 341},
        .searchChoices = {{"Enhed", "ENHED"}, {"Beskrivelse", "BESKRIVELSE"}},
        .initialOrder = {"ENKADRERINGID"},
        .listColumns = {{"ENHED", "Enhed"}, {"BESKRIVELSE", "Beskrivelse"}},
        .editFields = {{.label = "Enhed", .column = "ENHED"},
                       {.label = "&Beskrivelse", .column = "BESKRIVELSE"},
                       {.label = "&O-nummer", .column = "ONUMMER"}},
        .firstField = "ENHED",
        .deleteQuestion = "Skal enkadreringen slettes?",
        .uses = {{"ENHED", "STAMKORT", {"ENHED"}, "medlem", "medlemmer"},
                 {"ENHED", "TJENUDN", {"ENKADRERING"}, "tjenesteperiode", "tjenesteperioder"}},
        .saveBehaviour = SaveBehaviour::SaveAndCommit,
    };
}

} // namespace mandrol
