#pragma once

namespace mandrol
{

struct PrintJob;

// The output step of the print command: loads the report's template from the template
// folder and sends the report to the screen, the printer or a text file (the telephone list:
// the table export). It runs after the work table is filled and the rows are selected
// (PrintJob says which rows) and before the criteria window closes. Errors are thrown; the
// print command shows them.
//
// Empty until the report engine is in place: the print command then ends after collection
// and selection.
class ReportOutput
{
public:
    static void print(const PrintJob& job);
};

} // namespace mandrol
