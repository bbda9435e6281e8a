/*
 * Sets up the reference table editor for GRAD, a table of short codes with descriptions in several
 * languages.
 */
#include "codetables/TfmGRADER.h"

namespace mandrol
{

TfmGRADER::TfmGRADER(QWidget* parent) : CodeTableWindow(definition(), parent) {}

// A code is at most two letters, in capitals, and GRADGRUPPE is picked from the fixed texts MG, BM
// and OF. The list shows the code and BESKRIVELSE; the group and the English and German texts,
// with their naval forms, appear among the edit fields. STAMKORT holds the code in MILITARGRAD and
// TJENUDN in GRAD, so both are named in uses.
CodeTableDefinition TfmGRADER::definition()
{
    return {
        .windowClass = "TfmGRADER",
        .caption = "Grader",
        .table = "GRAD",
        .size = {520, 371},
        .searchChoices = {{"Grad", "GRAD"}, {"Beskrivelse", "BESKRIVELSE"}},
        .initialOrder = {"GRAD"},
        .listColumns = {{"GRAD", "Grad"}, {"BESKRIVELSE", "Beskrivelse", 221}},
        .editFields = {{.label = "Gr&ad",
                        .column = "GRAD",
                        .lengthLimit = 2,
                        .upperCase = true,
                        .lettersOnly = true},
                       {.label = "Gradgruppe",
                        .column = "GRADGRUPPE",
                        .choices = ListItem::fromTexts({"MG", "BM", "OF"})},
                       {.label = "&Beskrivelse", .column = "BESKRIVELSE"},
                       {.label = "Beskrivelse, engelsk", .column = "BESKRIV_UK"},
                       {.label = "Beskrivelse, marine, engelsk", .column = "MARINEBESKRIV_UK"},
                       {.label = "Beskrivelse, tysk", .column = "BESKRIV_D"},
                       {.label = "Beskrivelse, marine, tysk", .column = "MARINEBESKRIV_D"}},
        .firstField = "GRAD",
        .deleteQuestion = "Skal graden slettes?",
        .uses = {{"GRAD", "STAMKORT", {"MILITARGRAD"}, "medlem", "medlemmer"},
                 {"GRAD", "TJENUDN", {"GRAD"}, "tjenesteperiode", "tjenesteperioder"}},
    };
}

} // namespace mandrol
