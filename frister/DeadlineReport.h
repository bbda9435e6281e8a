#pragma once

#include "frister/DeadlineCriteria.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportEngine.h"

class QWidget;

namespace mandrol
{

namespace fb
{
class Transaction;
}

// The deadline list on paper and in files: printed through the report engine with the
// template FRISTER.RTM (the lines as DBPipelineUDSKRIFT, the selection as DBPipelineUDVALG,
// the company as DBPipelineSTAMOPL), or exported as a table file FRISTER in the export folder.
// Failures throw ReportError, the database's fb::DbError.
class DeadlineReport
{
public:
    static QString templateFile() { return QStringLiteral("FRISTER.RTM"); }
    static QString caption() { return QStringLiteral("Frister"); }

    DeadlineReport(fb::Transaction& transaction, const QList<Deadline>& lines,
                   const DeadlineCriteria& criteria);

    // Screen, printer or a PDF file (`file`).
    void print(ReportEngine::Device device, const QString& file, QWidget* parent);
    // False when the user kept an existing file.
    bool exportTable(QWidget* parent);

    // The lines as the template and the table file read them.
    static Pipeline rows(const QList<Deadline>& lines);
    ReportData data() const;

private:
    // What was chosen, for the page header.
    QString selectionText() const;

    fb::Transaction& m_transaction;
    const QList<Deadline>& m_lines;
    DeadlineCriteria m_criteria;
};

} // namespace mandrol
