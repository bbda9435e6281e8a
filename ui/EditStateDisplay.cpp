/*
 * Works out what a data window shows about its editing state: the state's word, the buttons and
 * the time texts. It depends only on its arguments.
 */
#include "ui/EditStateDisplay.h"

#include "ui/Formats.h"

namespace mandrol
{

namespace
{

QString timeText(const QString& word, const QVariant& time)
{
    // A null time leaves the word alone.
    return time.isNull() ? word : word + Formats::dateTime(time.toDateTime());
}

} // namespace

QString EditStateDisplay::stateWord(DatasetState state)
{
    switch (state) {
    case DatasetState::Insert:
        return QStringLiteral("Opret");
    case DatasetState::Edit:
        return QStringLiteral("Rediger");
    default:
        return QStringLiteral("Gennemse");
    }
}

EditButtonStates EditStateDisplay::buttons(DatasetState state, const EditRights& rights)
{
    const bool pending = state == DatasetState::Insert || state == DatasetState::Edit;
    EditButtonStates buttons;
    buttons.opret = rights.mayCreate && !pending;
    buttons.gem = rights.mayChange && pending;
    // While a change is pending this button follows the right to change: in Edit with mayChange
    // but not mayDelete, it is on and reads "Fortryd".
    buttons.slet = pending ? rights.mayChange : rights.mayDelete;
    buttons.sletCaption =
        state == DatasetState::Edit ? QStringLiteral("Fortr&yd") : QStringLiteral("&Slet");
    return buttons;
}

QString EditStateDisplay::createdText(const QVariant& time)
{
    return timeText(QStringLiteral(" Oprettet "), time);
}

QString EditStateDisplay::changedText(const QVariant& time)
{
    return timeText(QStringLiteral(" Rettet "), time);
}

} // namespace mandrol
