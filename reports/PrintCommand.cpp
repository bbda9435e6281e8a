/*
 * Carries one report from the criteria row to the output step and owns the datasets the job points
 * to. Whether the report has a work table decides the path: a print query over collected rows, or
 * record cards read after a commit.
 */
#include "reports/PrintCommand.h"

#include "data/Dataset.h"
#include "data/ProgramFolders.h"
#include "data/fb/Transaction.h"
#include "reports/CriteriaValues.h"
#include "reports/PrintScratch.h"
#include "reports/RecordCardData.h"
#include "reports/ReportDefinition.h"

#include <optional>

namespace mandrol
{

PrintCommand::PrintCommand(fb::Transaction& transaction, Dataset& criteria,
                           ReportCollection::Progress progress, Output output)
    : m_transaction(transaction), m_criteria(criteria), m_progress(std::move(progress)),
      m_output(std::move(output))
{
}

PrintCommand::~PrintCommand() = default;

QString PrintCommand::templateFolder()
{
    return ProgramFolders::templateFolder();
}

void PrintCommand::run(const ReportDefinition& report, PrintJob::Output output, QWidget* window)
{
    // The selection below is built from this dataset, so a pending edit is posted before anything
    // is collected.
    if (m_criteria.isEditing())
        m_criteria.post();
    // Created before the collection and destroyed when run() returns, after the output step, or
    // when an exception leaves it. The work table's rows thus last as long as the output needs
    // them.
    std::optional<PrintScratch> scratch;
    if (report.hasWorkTable())
        scratch.emplace(m_transaction);
    ReportCollection(m_transaction, m_progress).run(report);
    // The refreshed units are saved as the enkadrering calculation saves them: at once, so
    // that other workstations need not wait for every member this print has written.
    if (!report.hasWorkTable())
        m_transaction.commitRetaining();
    PrintJob job;
    // The job only borrows the report and the datasets. The pointer belonging to the other kind of
    // report stays null.
    job.report = &report;
    job.output = output;
    job.templateFolder = templateFolder();
    job.selection = ReportSelection::build(report, CriteriaValues::fromRow(m_criteria));
    job.window = window;
    if (report.hasWorkTable()) {
        openPrintQuery(job.selection);
        job.printQuery = m_printQuery.get();
    } else {
        m_recordCards = std::make_unique<RecordCardData>(m_transaction);
        m_recordCards->open(job.selection);
        job.recordCards = m_recordCards.get();
    }
    m_output(job);
}

void PrintCommand::openPrintQuery(const ReportSelection& selection)
{
    // A new run replaces the previous query, so a pointer got earlier from printQuery() is no
    // longer valid.
    m_printQuery = std::make_unique<Dataset>(m_transaction, selection.table);
    m_printQuery->setFilter(selection.condition(), selection.params);
    m_printQuery->setOrder(selection.order);
    m_printQuery->open();
}

} // namespace mandrol
