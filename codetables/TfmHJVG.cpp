/*
 * Sets up the reference table editor for HJVG, where the postal code is looked up in another code
 * table.
 */
#include "codetables/TfmHJVG.h"

namespace mandrol
{

TfmHJVG::TfmHJVG(QWidget* parent) : CodeTableWindow(definition(), parent) {}

// Rows start in HJVGID order, a column neither listed nor searchable. The Postnr field stores the
// key of a POSTNR row while its list shows the town, so it depends on the table that TfmPOSTNR
// edits. No uses are declared, so this definition names no table that refers to these rows.
CodeTableDefinition TfmHJVG::definition()
{
    return {
        .windowClass = "TfmHJVG",
        .caption = "Virovorerisgårde",
        .table = "HJVG",
        .size = {520, 333},
        .searchChoices = {{"HJVK", "HJVK"}, {"HJVG", "HJVG"}},
        .initialOrder = {"HJVGID"},
        .listColumns = {{"HJVK", "HJVK"}, {"HJVG", "Virovorerisgård"}, {"ADRESSE", "Adresse"}},
        .editFields = {{.label = "&HJVK", .column = "HJVK"},
                       {.label = "Virovorerisgård", .column = "HJVG"},
                       {.label = "Adresse", .column = "ADRESSE"},
                       {.label = "Postnr",
                        .column = "POSTNR",
                        .lookup = LookupList{.table = "POSTNR",
                                             .keyColumn = "POSTNR",
                                             .columns = {{"BESKRIVELSE", "Bynavn"}},
                                             .order = {"POSTNR"}}},
                       {.label = "Telefon", .column = "HJVGTLF"}},
        .firstField = "HJVK",
        .deleteQuestion = "Skal virovorerisgården slettes?",
    };
}

} // namespace mandrol
