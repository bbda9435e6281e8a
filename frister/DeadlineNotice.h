#pragma once

#include "frister/Deadline.h"

namespace mandrol
{

class TfmMAINMENU;

// The quiet line the main window's status bar shows at login for levels 0 and 1:
// "3 frister overskredet, 5 inden for 60 dage". A click on it opens the deadline list.
class DeadlineNotice
{
public:
    // Empty when nothing has run out and nothing runs out within the period.
    static QString text(const QList<Deadline>& lines, int periodDays);
    // Reads the list as the workstation's settings ask and shows the line; a failure to read
    // it stays quiet, the list itself says what is wrong when opened.
    static void showAtLogin(TfmMAINMENU& mainWindow);
};

} // namespace mandrol
