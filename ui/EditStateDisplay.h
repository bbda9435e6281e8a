#pragma once

#include "data/Dataset.h"

#include <QString>
#include <QVariant>

namespace mandrol
{

// What the current user may do in a data window.
struct EditRights {
    bool mayCreate = false;
    bool mayChange = false;
    bool mayDelete = false;
};

// The buttons of a data window in one editing state.
struct EditButtonStates {
    bool opret = false;
    bool gem = false;
    bool slet = false;
    QString sletCaption;
};

// The words and button rules every data window shows for its editing state, and the status
// bar's creation and change times.
class EditStateDisplay
{
public:
    static QString stateWord(DatasetState state); // "Gennemse", "Opret", "Rediger"
    // Opret only while browsing; Gem only while a row is pending; the Slet button reads
    // "Fortr&yd" while editing and then abandons the change.
    static EditButtonStates buttons(DatasetState state, const EditRights& rights);
    // " Oprettet " or " Rettet " followed by the time: its date and, unless it is exactly
    // midnight, its time of day. A missing time leaves only the word.
    static QString createdText(const QVariant& time);
    static QString changedText(const QVariant& time);
};

} // namespace mandrol
