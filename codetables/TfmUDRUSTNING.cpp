/*
 * Sets up the reference table editor for UDRUSTNING, a table of numbered items.
 */
#include "codetables/TfmUDRUSTNING.h"

namespace mandrol
{

TfmUDRUSTNING::TfmUDRUSTNING(QWidget* parent) : CodeTableWindow(definition(), parent) {}

// UDRUSTNINGSNR comes from the database, so the first field is BESKRIVELSE, and a reread after the
// save picks up the number. UDLEVUDRUST refers to it. The word "udlån" is the same in singular and
// plural, hence its repetition.
CodeTableDefinition TfmUDRUSTNING::definition()
{
    return {
        .windowClass = "TfmUDRUSTNING",
        .caption = "Udrustning",
        .table = "UDRUSTNING",
        .size = {569, 309},
        .searchChoices = {{"Udrustningsnr", "UDRUSTNINGSNR"}, {"Beskrivelse", "BESKRIVELSE"}},
        .initialOrder = {"UDRUSTNINGSNR"},
        .listColumns = {{"UDRUSTNINGSNR", "Udrustningsnr"}, {"BESKRIVELSE", "Beskrivelse", 198}},
        .editFields = {{.label = "Udrustningsnr",
                        .column = "UDRUSTNINGSNR",
                        .filledByDatabase = true},
                       {.label = "Beskrivelse", .column = "BESKRIVELSE"}},
        .firstField = "BESKRIVELSE",
        .deleteQuestion = "Skal denne post slettes?",
        .uses = {{"UDRUSTNINGSNR", "UDLEVUDRUST", {"UDRUSTNINGSNR"}, "udlån", "udlån"}},
        .saveBehaviour = SaveBehaviour::SaveAndReread,
    };
}

} // namespace mandrol
