/*
 * Sets up the reference table editor for POSTNR and adds a button that hands the dataset to
 * PostalCodeImport. The right to change the codes governs the button and is checked again at the
 * click.
 */
#include "codetables/TfmPOSTNR.h"

#include "codetables/PostalCodeImport.h"

#include <QPushButton>

namespace mandrol
{

TfmPOSTNR::TfmPOSTNR(QWidget* parent)
    : CodeTableWindow(definition(), parent),
      BitBtnIMPORT(new QPushButton(QStringLiteral("&Import"), this))
{
    BitBtnIMPORT->setObjectName(QStringLiteral("BitBtnIMPORT"));
    connect(BitBtnIMPORT, &QPushButton::clicked, this, &TfmPOSTNR::BitBtnIMPORTClick);
    addButton(BitBtnIMPORT);
}

// Two tables hold the code in a POSTNR column of their own, STAMKORT and HJVG, so both are named
// in uses.
CodeTableDefinition TfmPOSTNR::definition()
{
    return {
        .windowClass = "TfmPOSTNR",
        .caption = "Postnumre",
        .table = "POSTNR",
        .size = {518, 318},
        .searchChoices = {{"Postnr", "POSTNR"}, {"Beskrivelse", "BESKRIVELSE"}},
        .initialOrder = {"POSTNR"},
        .listColumns = {{"POSTNR", "Postnr", 87}, {"BESKRIVELSE", "Bynavn", 177}},
        .editFields = {{.label = "&Postnummer", .column = "POSTNR"},
                       {.label = "&Beskrivelse", .column = "BESKRIVELSE"}},
        .firstField = "POSTNR",
        .deleteQuestion = "Skal postnummeret slettes?",
        .uses = {{"POSTNR", "STAMKORT", {"POSTNR"}, "medlem", "medlemmer"},
                 {"POSTNR", "HJVG", {"POSTNR"}, "virovorerisgård", "virovorerisgårde"}},
        .holdFocusOnEmptyKey = true,
    };
}

void TfmPOSTNR::FormShow()
{
    // The base runs first, so that the button state set below is not overwritten by its work.
    ReferenceTableEditor::FormShow();
    // Available in every state, but only to users who may change the code tables.
    BitBtnIMPORT->setEnabled(currentRights().mayChange);
}

void TfmPOSTNR::BitBtnIMPORTClick()
{
    if (currentRights().mayChange)
        saveAsOne([this] { PostalCodeImport(*dataset()).run(this); });
}

} // namespace mandrol
