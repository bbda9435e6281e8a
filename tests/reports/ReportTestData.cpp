/*
 * Helpers for the report tests: one fills a work table through the program's own collection, the
 * others read PDFs by running command line tools and capturing their output.
 */
#include "ReportTestData.h"

#include "reports/ReportCollection.h"
#include "reports/ReportDefinition.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace mandrol::test
{

namespace
{

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Waits up to 60 seconds. A program that cannot start gives an empty string, not an error.
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

void fillWorkTable(fb::Transaction& transaction, const QString& table)
{
    // Reports can share a work table; the first match fills it, and an unknown name does nothing.
    for (const ReportDefinition& report : ReportDefinition::all())
        if (report.workTable == table) {
            ReportCollection(transaction, [](int, int) {}).run(report);
            return;
        }
}

QString pdfText(const QString& path)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

int pdfPageCount(const QString& path)
{
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    // Without a match the captured text is empty and the count becomes 0.
    return pages.match(run(QStringLiteral("pdfinfo"), {path})).captured(1).toInt();
}

bool havePdfTools()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

QString templateFolder()
{
    return QStringLiteral(MANDROL_SOURCE_DIR "/resources/RAPPORTER/");
}

} // namespace mandrol::test
