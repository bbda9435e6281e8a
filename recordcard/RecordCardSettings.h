#pragma once

#include "data/WindowPlacement.h"

namespace mandrol
{

class IniFile;

// What the record card keeps in section Stamkort of MANDROL.ini: its placement, the search
// order and whether the ID photo is fitted to its frame.
struct RecordCardSettings {
    static constexpr QSize DesignSize{753, 461};

    WindowPlacement placement;
    int searchOrder = 0;   // SøgPå, index of the search order
    bool fitPhoto = false; // AutoTilpasBilledeID

    static RecordCardSettings read(const IniFile& ini);
    // The stored placement; without one, `designSize` at the top left, maximised.
    static WindowPlacement storedPlacement(const IniFile& ini, QSize designSize);
    void write(IniFile& ini) const;
};

} // namespace mandrol
