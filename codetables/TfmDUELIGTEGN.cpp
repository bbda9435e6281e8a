/*
 * Sets up the reference table editor for DUELIGTEGN, whose table and single shown column have the
 * same name.
 */
#include "codetables/TfmDUELIGTEGN.h"

namespace mandrol
{

TfmDUELIGTEGN::TfmDUELIGTEGN(QWidget* parent) : CodeTableWindow(definition(), parent) {}

// The badge text serves as the key: rows of DUELIG hold it in TEGN, and the uses entry links the
// two columns.
CodeTableDefinition TfmDUELIGTEGN::definition()
{
    return {
        .windowClass = "TfmDUELIGTEGN",
        .caption = "Udmærkelsestegn",
        .table = "DUELIGTEGN",
        .size = {519, 302},
        .searchChoices = {{"Duelighedstegn", "DUELIGTEGN"}},
        .initialOrder = {"DUELIGTEGN"},
        .listColumns = {{"DUELIGTEGN", "Duelighedstegn", 266}},
        .editFields = {{.label = "Duelighedstegn", .column = "DUELIGTEGN"}},
        .firstField = "DUELIGTEGN",
        .deleteQuestion = "Skal duelighedstegnet slettes?",
        .uses = {{"DUELIGTEGN", "DUELIG", {"TEGN"}, "udmærkelse", "udmærkelser"}},
    };
}

} // namespace mandrol
