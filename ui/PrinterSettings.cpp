/*
 * Keeps one QPrinter for the whole program: printer() makes it at the first request, setup() lets
 * the user change it in place, and a post routine destroys it with the application object.
 */
#include "ui/PrinterSettings.h"

#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <memory>

namespace mandrol
{

namespace
{

std::unique_ptr<QPrinter>& current()
{
    static std::unique_ptr<QPrinter> printer;
    return printer;
}

// The print system must be let go while the application still exists.
void releasePrinter()
{
    current().reset();
}

} // namespace

QPrinter& PrinterSettings::printer()
{
    if (!current()) {
        current() = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Registered together with the printer's creation, so a run that never asks for a printer
        // has nothing to release.
        qAddPostRoutine(releasePrinter);
    }
    return *current();
}

bool PrinterSettings::setup(QWidget* parent)
{
    QPrintDialog dialog(&printer(), parent);
    dialog.setWindowTitle(QStringLiteral("Printeropsætning"));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace mandrol
