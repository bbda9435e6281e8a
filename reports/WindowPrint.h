#pragma once

class QPrinter;
class QWidget;

namespace mandrol
{

// Prints an image of a window as it is shown, on paper the size it has on the screen (smaller
// when it would not fit the page), at the top left of one page.
class WindowPrint
{
public:
    // On the program's current printer. False when the printer cannot be opened.
    static bool print(QWidget& window);
    static bool print(QWidget& window, QPrinter& printer);
};

} // namespace mandrol
