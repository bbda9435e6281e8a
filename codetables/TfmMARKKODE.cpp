/*
 * Sets up the reference table editor for MARKKODE, whose key is not entered by the user.
 */
#include "codetables/TfmMARKKODE.h"

namespace mandrol
{

TfmMARKKODE::TfmMARKKODE(QWidget* parent) : CodeTableWindow(definition(), parent) {}

// Because the database fills in MARKERINGSKODE, typing starts in BESKRIVELSE, and a save is
// followed by a reread, which fetches the new code. MARKERING refers to rows by that code, under
// the same column name.
CodeTableDefinition TfmMARKKODE::definition()
{
    return {
        .windowClass = "TfmMARKKODE",
        .caption = "Markeringskoder",
        .table = "MARKKODE",
        .size = {513, 309},
        .searchChoices = {{"Markeringskode", "MARKERINGSKODE"}, {"Beskrivelse", "BESKRIVELSE"}},
        .initialOrder = {"MARKERINGSKODE"},
        .listColumns = {{"MARKERINGSKODE", "Markeringskode", 83},
                        {"BESKRIVELSE", "Beskrivelse", 172}},
        .editFields = {{.label = "Markeringskode",
                        .column = "MARKERINGSKODE",
                        .filledByDatabase = true},
                       {.label = "Beskrivelse", .column = "BESKRIVELSE"}},
        .firstField = "BESKRIVELSE",
        .deleteQuestion = "Skal markeringskoden slettes?",
        .uses = {{"MARKERINGSKODE", "MARKERING", {"MARKERINGSKODE"}, "markering", "markeringer"}},
        .saveBehaviour = SaveBehaviour::SaveAndReread,
    };
}

} // namespace mandrol
