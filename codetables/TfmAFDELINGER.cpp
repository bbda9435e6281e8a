/*
 * Describes the AFDELING table to the reference table editor. The same definition() serves the
 * registry, which is given its class name, and the constructor, which hands it to the base.
 */
#include "codetables/TfmAFDELINGER.h"

namespace mandrol
{

TfmAFDELINGER::TfmAFDELINGER(QWidget* parent) : CodeTableWindow(definition(), parent) {}

// The code field takes at most five characters, letters in capitals. The uses entry points at
// STAMKORT.MILITARAFD, where members hold the code.
CodeTableDefinition TfmAFDELINGER::definition()
{
    return {
        .windowClass = "TfmAFDELINGER",
        .caption = "Afdelinger",
        .table = "AFDELING",
        .size = {520, 301},
        .searchChoices = {{"Afdelingskode", "AFDELINGSKODE"}, {"Beskrivelse", "BESKRIVELSE"}},
        .initialOrder = {"AFDELINGSKODE"},
        .listColumns = {{"AFDELINGSKODE", "Afdelingskode", 84}, {"BESKRIVELSE", "Beskrivelse"}},
        .editFields = {{.label = "&Afdelingskode",
                        .column = "AFDELINGSKODE",
                        .lengthLimit = 5,
                        .upperCase = true,
                        .lettersOnly = true},
                       {.label = "&Beskrivelse", .column = "BESKRIVELSE"}},
        .firstField = "AFDELINGSKODE",
        .deleteQuestion = "Skal afdelingen slettes?",
        .uses = {{"AFDELINGSKODE", "STAMKORT", {"MILITARAFD"}, "medlem", "medlemmer"}},
    };
}

} // namespace mandrol
