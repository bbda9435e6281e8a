#pragma once

#include "reports/PrintJob.h"
#include "reports/ReportCollection.h"

#include <functional>
#include <memory>

namespace mandrol
{

namespace fb
{
class Transaction;
}

class Dataset;
class RecordCardData;

// The print command of the criteria window ("&Udskriv"), step by step:
//   1. saves the criteria row when it is being edited;
//   2. runs the report's collection (the record card report: refreshes every member's unit,
//      and commits it);
//   3. builds the selection from the saved criteria and opens the selected rows (the print
//      query over the work table, or the restricted members with their details);
//   4. hands a PrintJob to the output step (ReportOutput::print in the program);
//   5. undoes the work table's rows (PrintScratch): the print query keeps what it read.
// The datasets of the job live until the command is destroyed.
class PrintCommand
{
public:
    using Output = std::function<void(const PrintJob& job)>;

    PrintCommand(fb::Transaction& transaction, Dataset& criteria,
                 ReportCollection::Progress progress, Output output);
    ~PrintCommand();

    // Throws fb::DbError from any step; what was stored before it stays stored.
    void run(const ReportDefinition& report, PrintJob::Output output, QWidget* window);

    Dataset* printQuery() const { return m_printQuery.get(); }
    RecordCardData* recordCards() const { return m_recordCards.get(); }

    // The folder of the report templates: share/mandrol/RAPPORTER when installed, else the
    // build folder's RAPPORTER.
    static QString templateFolder();

private:
    void openPrintQuery(const ReportSelection& selection);

    fb::Transaction& m_transaction;
    Dataset& m_criteria;
    ReportCollection::Progress m_progress;
    Output m_output;
    std::unique_ptr<Dataset> m_printQuery;
    std::unique_ptr<RecordCardData> m_recordCards;
};

} // namespace mandrol
