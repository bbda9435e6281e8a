/*
 * Sets up the reference table editor for FAGGRP, which pairs a trade group's name with its code.
 */
#include "codetables/TfmFAGGRP.h"

namespace mandrol
{

TfmFAGGRP::TfmFAGGRP(QWidget* parent) : CodeTableWindow(definition(), parent) {}

// The name comes first and sets the order, but FUNKKODE.FAGGRP holds FAGKODE, so uses is keyed on
// that column. TfmFUNKKODE looks groups up by the same key.
CodeTableDefinition TfmFAGGRP::definition()
{
    return {
        .windowClass = "TfmFAGGRP",
        .caption = "Faggrupper",
        .table = "FAGGRP",
        .size = {518, 300},
        .searchChoices = {{"Faggruppe", "FAGGRUPPE"}, {"Fagkode", "FAGKODE"}},
        .initialOrder = {"FAGGRUPPE"},
        .listColumns = {{"FAGGRUPPE", "Faggruppe", 199}, {"FAGKODE", "Fagkode"}},
        .editFields = {{.label = "Faggruppe", .column = "FAGGRUPPE"},
                       {.label = "Fagkode", .column = "FAGKODE"}},
        .firstField = "FAGGRUPPE",
        .deleteQuestion = "Skal faggruppen slettes?",
        .uses = {{"FAGKODE", "FUNKKODE", {"FAGGRP"}, "funktionskode", "funktionskoder"}},
        .holdFocusOnEmptyKey = true,
    };
}

} // namespace mandrol
