/*
 * Sets up the reference table editor for BEFOJELSE, a table shown and edited through one column.
 */
#include "codetables/TfmBEFOJELSER.h"

namespace mandrol
{

TfmBEFOJELSER::TfmBEFOJELSER(QWidget* parent) : CodeTableWindow(definition(), parent) {}

// The text itself is the key: UDDANNELSE.BEFOJELSE is matched against it, so search, order, list
// and edit field share that column.
CodeTableDefinition TfmBEFOJELSER::definition()
{
    return {
        .windowClass = "TfmBEFOJELSER",
        .caption = "Beføjelser",
        .table = "BEFOJELSE",
        .size = {522, 306},
        .searchChoices = {{"Beføjelse", "BEFOJELSE"}},
        .initialOrder = {"BEFOJELSE"},
        .listColumns = {{"BEFOJELSE", "Beføjelse", 267}},
        .editFields = {{.label = "Beføjelse", .column = "BEFOJELSE"}},
        .firstField = "BEFOJELSE",
        .deleteQuestion = "Skal beføjelsen slettes?",
        .uses = {{"BEFOJELSE", "UDDANNELSE", {"BEFOJELSE"}, "uddannelse", "uddannelser"}},
    };
}

} // namespace mandrol
