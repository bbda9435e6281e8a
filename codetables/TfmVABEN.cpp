/*
 * Sets up the reference table editor for VABEN, a table of weapon types with descriptions.
 */
#include "codetables/TfmVABEN.h"

namespace mandrol
{

TfmVABEN::TfmVABEN(QWidget* parent) : CodeTableWindow(definition(), parent) {}

// A STAMKORT row has two columns for a weapon type, VABENTYPE1 and VABENTYPE2. The uses entry
// lists both, so that a type held in the second is covered as well.
CodeTableDefinition TfmVABEN::definition()
{
    return {
        .windowClass = "TfmVABEN",
        .caption = "Våben",
        .table = "VABEN",
        .size = {542, 301},
        .searchChoices = {{"Våbentype", "VABENTYPE"}, {"Beskrivelse", "BESKRIVELSE"}},
        .initialOrder = {"VABENTYPE"},
        .listColumns = {{"VABENTYPE", "Våbentype", 83}, {"BESKRIVELSE", "Beskrivelse"}},
        .editFields = {{.label = "&Våbentype", .column = "VABENTYPE"},
                       {.label = "&Beskrivelse", .column = "BESKRIVELSE"}},
        .firstField = "VABENTYPE",
        .deleteQuestion = "Skal våbenet slettes?",
        .uses = {{"VABENTYPE", "STAMKORT", {"VABENTYPE1", "VABENTYPE2"}, "medlem", "medlemmer"}},
    };
}

} // namespace mandrol
