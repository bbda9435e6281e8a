#pragma once

#include "ui/MessageService.h"

#include <QString>
#include <functional>

namespace mandrol
{

class RowConflict;

// A save through a window, when another workstation has changed or deleted a row since this
// one read it: says who changed it, when and what differs, and lets the user keep the stored
// row or save over it; a row deleted elsewhere is said and left. The save then runs again, so
// that the rest of it is stored.
class ConflictingSave
{
public:
    // Runs `save`; false when the user chose to go on editing instead. Other failures are
    // thrown on.
    static bool run(const std::function<void()>& save);
    // The question about a row changed elsewhere: "Gem mine", "Behold deres" or Annuller.
    static Message question(const RowConflict& conflict);

private:
    static bool resolve(const RowConflict& conflict);
    static QString changedText(const RowConflict& conflict);
    static QString deletedText();
};

} // namespace mandrol
