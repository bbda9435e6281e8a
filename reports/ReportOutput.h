#pragma once

#include <QString>

namespace mandrol
{

struct PrintJob;
class ReportData;

// The output step of the print command: loads the report's template from the template
// folder and sends the report to the screen, the printer or a text file (the telephone list:
// the table export). It runs after the work table is filled and the rows are selected
// (PrintJob says which rows) and before the criteria window closes. A missing template, a
// template that cannot be read and a file or printer that fails are shown here; database
// errors are thrown and shown by the print command.
class ReportOutput
{
public:
    static void print(const PrintJob& job);

    static QString missingTemplateText(const QString& path)
    {
        return QStringLiteral("Rapporten ") + path + QStringLiteral(" findes ikke.");
    }

private:
    static void send(const PrintJob& job, const QString& templatePath);
    static ReportData data(const PrintJob& job);
    static void closeWorkTable(const PrintJob& job);
};

} // namespace mandrol
