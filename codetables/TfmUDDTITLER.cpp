/*
 * Sets up the reference table editor for UDDTITLER, a table of course abbreviations with hours and
 * descriptions.
 */
#include "codetables/TfmUDDTITLER.h"

namespace mandrol
{

TfmUDDTITLER::TfmUDDTITLER(QWidget* parent) : CodeTableWindow(definition(), parent) {}

// The abbreviation is the key that other rows hold: UDDANNELSE keeps it in a column also called
// UDDANNELSE. NORMTIMER is listed between the abbreviation and the description but comes last
// among the edit fields.
CodeTableDefinition TfmUDDTITLER::definition()
{
    return {
        .windowClass = "TfmUDDTITLER",
        .caption = "Uddannelser",
        .table = "UDDTITLER",
        .size = {611, 382},
        .searchChoices = {{"Forkortelse", "FORKORTELSE"}, {"Beskrivelse", "BESKRIVELSE"}},
        .initialOrder = {"FORKORTELSE"},
        .listColumns = {{"FORKORTELSE", "Forkortelse", 100},
                        {"NORMTIMER", "Timer", 30},
                        {"BESKRIVELSE", "Beskrivelse", 350}},
        .editFields = {{.label = "&Forkortelse", .column = "FORKORTELSE"},
                       {.label = "&Beskrivelse", .column = "BESKRIVELSE"},
                       {.label = "&Norm timer", .column = "NORMTIMER"}},
        .firstField = "FORKORTELSE",
        .deleteQuestion = "Skal uddannelsestitlen slettes?",
        .uses = {{"FORKORTELSE", "UDDANNELSE", {"UDDANNELSE"}, "uddannelse", "uddannelser"}},
    };
}

} // namespace mandrol
