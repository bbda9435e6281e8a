#pragma once

class QPrinter;
class QWidget;

namespace mandrol
{

// The printer chosen in "Printer&opsætning..." with its settings; every later print (reports,
// window prints) prints through it.
class PrinterSettings
{
public:
    static QPrinter& printer();
    // The system's printer dialog; cancelling it changes nothing. False when cancelled.
    static bool setup(QWidget* parent);
};

} // namespace mandrol
