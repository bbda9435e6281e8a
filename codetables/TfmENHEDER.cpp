/*
 * Sets up the reference table editor for ENHED, with more columns to edit than to list.
 */
#include "codetables/TfmENHEDER.h"

namespace mandrol
{

TfmENHEDER::TfmENHEDER(QWidget* parent) : CodeTableWindow(definition(), parent) {}

// FELNR, TYPEENHED and KODE appear among the edit fields but not in the list. TYPEENHED is picked
// from the fixed texts H, M and F, so a new type needs a change here. UDDANNELSE holds ENHEDSKODE
// in MYNDIGHEDENHED.
CodeTableDefinition TfmENHEDER::definition()
{
    return {
        .windowClass = "TfmENHEDER",
        .caption = "Enheder",
        .table = "ENHED",
        .size = {569, 342},
        .searchChoices = {{"Enhedskode", "ENHEDSKODE"}, {"Beskrivelse", "BESKRIVELSE"}},
        .initialOrder = {"ENHEDSKODE"},
        .listColumns = {{"ENHEDSKODE", "Enhedskode"}, {"BESKRIVELSE", "Beskrivelse"}},
        .editFields = {{.label = "&Enhedskode", .column = "ENHEDSKODE", .upperCase = true},
                       {.label = "&Beskrivelse", .column = "BESKRIVELSE"},
                       {.label = "FEL nr", .column = "FELNR"},
                       {.label = "Type",
                        .column = "TYPEENHED",
                        .choices = ListItem::fromTexts({"H", "M", "F"})},
                       {.label = "Kode", .column = "KODE"}},
        .firstField = "ENHEDSKODE",
        .deleteQuestion = "Skal enheden slettes?",
        .uses = {{"ENHEDSKODE", "UDDANNELSE", {"MYNDIGHEDENHED"}, "uddannelse", "uddannelser"}},
    };
}

} // namespace mandrol
