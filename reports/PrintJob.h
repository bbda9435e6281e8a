#pragma once

#include "reports/ReportSelection.h"

#include <QString>

class QWidget;

namespace mandrol
{

class Dataset;
class RecordCardData;
struct ReportDefinition;

// What the print command hands to its output step once the rows are collected and selected.
struct PrintJob {
    // The criteria window's "Udskrivning" choice.
    enum class Output { Screen, Printer, TextFile };

    const ReportDefinition* report = nullptr; // key, template file, work table
    Output output = Output::Screen;
    QString templateFolder; // ends with a path separator
    // The selection with its parameters: over the work table, or over STAMKORT for the
    // record card report.
    ReportSelection selection;
    // Work-table reports: the selected work-table rows, open, in the selection's order.
    Dataset* printQuery = nullptr;
    // Record card report: the selected members, open at the first, with their details.
    RecordCardData* recordCards = nullptr;
    QWidget* window = nullptr; // the criteria window, parent for dialogs
};

} // namespace mandrol
