/*
 * Carries a finished selection to its destination. print() checks that the template exists, send()
 * loads it, gathers the data and chooses between the engine and the two kinds of text export, and
 * closeWorkTable() runs at the end whether the output succeeded or failed. The rows come from
 * job.printQuery when it is set and otherwise from job.recordCards, so one of the two must be
 * there. Report errors end here with a message, while other exceptions go on to the caller after
 * the closing.
 */
#include "reports/ReportOutput.h"

#include "data/Dataset.h"
#include "data/TdmMandrol.h"
#include "data/fb/Statement.h"
#include "reports/PrintJob.h"
#include "reports/RecordCardData.h"
#include "reports/ReportDefinition.h"
#include "reports/engine/OverrideCursor.h"
#include "reports/engine/ReportEngine.h"
#include "reports/engine/ReportError.h"
#include "reports/engine/ReportSources.h"
#include "reports/export/ExportFolderCheck.h"
#include "reports/export/ReportTextFile.h"
#include "reports/export/TableFileExport.h"
#include "reports/export/TelephoneListExport.h"
#include "ui/MessageService.h"

#include <QFileInfo>
#include <QWidget>

namespace mandrol
{

namespace
{

struct ExportSettings {
    QString folder;
    QString type;
};

// Read at the moment of output, so that a change in the settings window counts at once.
ExportSettings exportSettings(fb::Transaction& transaction)
{
    // value() gives an empty QVariant for a missing column, so a settings table without a row
    // leads to two empty texts and not to an index error.
    const QVariantList row =
        fb::Statement(transaction,
                      QStringLiteral("select EKSPORTMAPPE, EKSPORTTYPE from INDSTILLINGER"))
            .executeRow();
    return {row.value(0).toString().trimmed(), row.value(1).toString().trimmed()};
}

fb::Transaction& transactionOf(const PrintJob& job)
{
    return job.printQuery ? job.printQuery->transaction()
                          : job.recordCards->taSTAMKORT->transaction();
}

} // namespace

void ReportOutput::print(const PrintJob& job)
{
    // The collection's hourglass gives way to the normal cursor while the output talks to the
    // user (preview, questions, messages); the print command's own cursor returns afterwards.
    const OverrideCursor cursor(Qt::ArrowCursor);
    // The two parts are joined as they are, so templateFolder must already end with a separator.
    const QString templatePath = job.templateFolder + job.report->templateFile;
    try {
        if (!QFileInfo::exists(templatePath))
            MessageService::show({QStringLiteral("FEJL"), missingTemplateText(templatePath),
                                  QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok});
        else
            send(job, templatePath);
    } catch (const ReportError& error) {
        // Closed before the message, so that the datasets are not held open while the user reads
        // it.
        closeWorkTable(job);
        MessageService::error(QStringLiteral("Fejl"), error.message());
        return;
    } catch (...) {
        // Catches what is not a ReportError, database errors among them, only to close the
        // datasets before passing it on.
        closeWorkTable(job);
        throw;
    }
    closeWorkTable(job);
}

void ReportOutput::send(const PrintJob& job, const QString& templatePath)
{
    ReportEngine engine;
    engine.setTemplateFileName(templatePath);
    // The template is loaded before the data is gathered, so an unreadable one stops the output
    // early.
    engine.loadFromFile();
    const ReportData reportData = data(job);
    switch (job.output) {
    case PrintJob::Output::Screen:
        engine.setDevice(ReportEngine::Device::Screen);
        break;
    case PrintJob::Output::Printer:
        engine.setDevice(ReportEngine::Device::Printer);
        break;
    case PrintJob::Output::TextFile: {
        const ExportSettings settings = exportSettings(transactionOf(job));
        if (job.report->key == QLatin1String("TELEFONLISTE")) {
            // The telephone list is exported as a table in the type chosen in the settings, and it
            // leaves here without using the text file code below.
            TelephoneListExport::run(*reportData.find(QStringLiteral("DBPipelineUDSKRIFT")),
                                     settings.folder, settings.type, job.window);
            return;
        }
        ExportFolderCheck::requireExisting(settings.folder);
        // The template's extension stays in the name: STAMKORT.RTM becomes STAMKORT.RTM.TXT. The
        // folder is put in front unchanged and must end with a separator.
        const QString file = settings.folder + job.report->templateFile + QStringLiteral(".TXT");
        ReportTextFile(engine.reportTemplate(), reportData, QFileInfo(templatePath).fileName())
            .write(file);
        // As the telephone list does: the user learns where to find the file.
        MessageService::information(job.window ? job.window->windowTitle() : QString(),
                                    TableFileExport::savedText(file));
        return;
    }
    }
    // Reached for the screen and the printer only, since both text file branches have returned.
    engine.print(reportData, job.window);
}

ReportData ReportOutput::data(const PrintJob& job)
{
    fb::Transaction& transaction = transactionOf(job);
    if (job.printQuery)
        return ReportSources::workTableReport(
            transaction, ReportSources::fromDataset(*job.printQuery, QString()));
    return ReportSources::recordCardReport(
        transaction, ReportSources::fromDataset(*job.recordCards->taSTAMKORT, QString()));
}

void ReportOutput::closeWorkTable(const PrintJob& job)
{
    // Null for the record card report, whose datasets stay open here.
    if (job.printQuery)
        job.printQuery->close();
    if (!dmMandrol())
        return;
    // Finds the shared dataset by table name, so only the one over this report's work table is
    // closed.
    for (Dataset* workTable : {dmMandrol()->taUDSK_APLAN, dmMandrol()->taUDSK_TLFLISTE,
                               dmMandrol()->taUDSK_VABENLISTE, dmMandrol()->taUDSK_UDDOVERSIGT,
                               dmMandrol()->taUDSK_VABENOPBKONTROL, dmMandrol()->taUDSK_UDRUSTNING})
        if (workTable && workTable->table() == job.report->workTable)
            workTable->close();
}

} // namespace mandrol
