/*
 * Sets up the reference table editor for FUNKKODE, where one field is filled from another code
 * table.
 */
#include "codetables/TfmFUNKKODE.h"

namespace mandrol
{

TfmFUNKKODE::TfmFUNKKODE(QWidget* parent) : CodeTableWindow(definition(), parent) {}

// The Faggruppe field stores a FAGKODE but offers the group names: with a FAGGRP row of FAGGRUPPE
// "Sanitet" and FAGKODE "7", the user picks "Sanitet" and FUNKKODE.FAGGRP gets "7". The list is
// given the FAGGRP column itself. A function can stand in either FUNKTION or FUNKTION2 of a
// TJENUDN row, so uses names both.
CodeTableDefinition TfmFUNKKODE::definition()
{
    return {
        .windowClass = "TfmFUNKKODE",
        .caption = "Funktionskoder",
        .table = "FUNKKODE",
        .size = {516, 326},
        .searchChoices = {{"Funktion", "FUNKTION"}, {"Beskrivelse", "BESKRIVELSE"}},
        .initialOrder = {"FUNKTION"},
        .listColumns = {{"FUNKTION", "Funktion"},
                        {"BESKRIVELSE", "Beskrivelse", 141},
                        {"FAGGRP", "Faggruppe", 58}},
        .editFields = {{.label = "Funktion", .column = "FUNKTION"},
                       {.label = "Beskrivelse", .column = "BESKRIVELSE"},
                       {.label = "Faggruppe",
                        .column = "FAGGRP",
                        .lookup = LookupList{.table = "FAGGRP",
                                             .keyColumn = "FAGKODE",
                                             .columns = {{"FAGGRUPPE", "Faggruppe"}},
                                             .order = {"FAGGRUPPE"},
                                             .dropDownRows = 8,
                                             .listWidth = 200}}},
        .firstField = "FUNKTION",
        .deleteQuestion = "Skal funktionskoden slettes?",
        .uses = {{"FUNKTION",
                  "TJENUDN",
                  {"FUNKTION", "FUNKTION2"},
                  "tjenesteperiode",
                  "tjenesteperioder"}},
    };
}

} // namespace mandrol
