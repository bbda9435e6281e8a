/*
 * Sets up the reference table editor for DEKOKODE, a table of codes with descriptions.
 */
#include "codetables/TfmDEKOKODER.h"

namespace mandrol
{

TfmDEKOKODER::TfmDEKOKODER(QWidget* parent) : CodeTableWindow(definition(), parent) {}

// The list heads DEKORATIONSKODE as Dekorationstype, while the search choice and the edit field
// call the same column Dekorationskode. Rows of DEKO hold the code in DEKORATION, so uses gives
// two different column names.
CodeTableDefinition TfmDEKOKODER::definition()
{
    return {
        .windowClass = "TfmDEKOKODER",
        .caption = "Dekorationskoder",
        .table = "DEKOKODE",
        .size = {609, 341},
        .searchChoices = {{"Dekorationskode", "DEKORATIONSKODE"}, {"Beskrivelse", "BESKRIVELSE"}},
        .initialOrder = {"DEKORATIONSKODE"},
        .listColumns = {{"DEKORATIONSKODE", "Dekorationstype"},
                        {"BESKRIVELSE", "Beskrivelse", 182}},
        .editFields = {{.label = "Dekorationskode", .column = "DEKORATIONSKODE"},
                       {.label = "&Beskrivelse", .column = "BESKRIVELSE"}},
        .firstField = "DEKORATIONSKODE",
        .deleteQuestion = "Skal dekorationskoden slettes?",
        .uses = {{"DEKORATIONSKODE", "DEKO", {"DEKORATION"}, "dekoration", "dekorationer"}},
    };
}

} // namespace mandrol
