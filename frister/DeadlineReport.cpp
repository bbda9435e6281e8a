/*
 * Turns a list of deadlines into a printed report or an exported table file. Both ways out go
 * through rows(), so paper and file carry the same columns. For printing, data() joins those rows
 * with a one-row pipeline holding the selection text, and the engine fills the template from them.
 * The lines are used as given: nothing here filters or sorts them, and the criteria only supply
 * the words that describe the choice.
 */
#include "frister/DeadlineReport.h"

#include "data/ProgramFolders.h"
#include "data/fb/Statement.h"
#include "frister/DeadlineModel.h"
#include "reports/ReportOutput.h"
#include "reports/engine/ReportError.h"
#include "reports/engine/ReportSources.h"
#include "reports/export/TableFileExport.h"
#include "ui/Formats.h"

#include <QFileInfo>

namespace mandrol
{

// The list is kept by reference, so it must outlive the report; the criteria are copied.
DeadlineReport::DeadlineReport(fb::Transaction& transaction, const QList<Deadline>& lines,
                               const DeadlineCriteria& criteria)
    : m_transaction(transaction), m_lines(lines), m_criteria(criteria)
{
}

Pipeline DeadlineReport::rows(const QList<Deadline>& lines)
{
    QList<QVariantList> values;
    values.reserve(lines.size());
    // The values stand in the order of the column names below, and both must change together. A
    // line without a valid date gets empty DATO and DAGE fields, so its daysLeft is not shown as
    // if it were counted.
    for (const Deadline& line : lines)
        values.append(QVariantList{
            line.name, line.pNumber, line.unit, Deadline::kindText(line.kind), line.what,
            line.date.isValid() ? QVariant(line.date.startOfDay()) : QVariant(),
            line.date.isValid() ? QVariant(line.daysLeft) : QVariant(),
            line.overdue ? QStringLiteral("Overskredet") : QString()});
    return Pipeline(QString(),
                    {QStringLiteral("NAVN"), QStringLiteral("PNUMMER"), QStringLiteral("ENHED"),
                     QStringLiteral("FRIST"), QStringLiteral("HVAD"), QStringLiteral("DATO"),
                     QStringLiteral("DAGE"), QStringLiteral("STATUS")},
                    std::move(values));
}

QString DeadlineReport::selectionText() const
{
    // The period and the interval are always named; the parts below appear only when chosen. With
    // 90 days, 12 months and the pattern 1%, the text ends "(90 dage), våbenkontrol hver 12.
    // måned, enhed 1%".
    QStringList parts{QStringLiteral("Til og med %1 (%2 dage)")
                          .arg(Formats::date(m_criteria.lastDay().startOfDay()))
                          .arg(m_criteria.periodDays),
                      QStringLiteral("våbenkontrol hver %1. måned").arg(m_criteria.intervalMonths)};
    if (m_criteria.kind)
        parts.append(Deadline::kindText(*m_criteria.kind));
    if (!m_criteria.unitPattern.isEmpty())
        parts.append(QStringLiteral("enhed ") + m_criteria.unitPattern);
    if (m_criteria.overdueOnly)
        parts.append(QStringLiteral("kun overskredne"));
    return parts.join(QStringLiteral(", "));
}

ReportData DeadlineReport::data() const
{
    ReportData data = ReportSources::workTableReport(m_transaction, rows(m_lines));
    data.add(Pipeline(QStringLiteral("DBPipelineUDVALG"), {QStringLiteral("UDVALG")},
                      QList<QVariantList>{QVariantList{selectionText()}}));
    return data;
}

void DeadlineReport::print(ReportEngine::Device device, const QString& file, QWidget* parent)
{
    // The template is looked for before the engine is set up, so a missing one is reported with
    // its path.
    const QString path = ProgramFolders::templateFolder() + templateFile();
    if (!QFileInfo::exists(path))
        throw ReportError(ReportOutput::missingTemplateText(path));
    ReportEngine engine;
    engine.setTemplateFileName(path);
    engine.loadFromFile();
    engine.setDevice(device);
    engine.setFileName(file);
    engine.print(data(), parent);
}

bool DeadlineReport::exportTable(QWidget* parent)
{
    // The export folder comes first and the file type second, as value(0) and value(1) below rely
    // on. A field the row lacks reads as an empty text.
    const QVariantList settings =
        fb::Statement(m_transaction,
                      QStringLiteral("SELECT EKSPORTMAPPE, EKSPORTTYPE FROM INDSTILLINGER"))
            .executeRow();
    return TableFileExport::run(rows(m_lines),
                                {settings.value(0).toString().trimmed(),
                                 settings.value(1).toString().trimmed(), QStringLiteral("FRISTER"),
                                 caption(), caption()},
                                parent);
}

} // namespace mandrol
