#pragma once

#include "reports/engine/LaidOutReport.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportTemplate.h"

#include <QDateTime>

namespace mandrol {

// Lays the bands of a template over the rows of its data into pages (the first pass); the page
// count is then known for the painting pass. Throws ReportError for a data source or column
// the data does not have.
class ReportLayout
{
public:
    ReportLayout(const ReportTemplate& layout, const ReportData& data, QString templateName,
                 QDateTime printed = QDateTime::currentDateTime());

    LaidOutReport run();

    // A value as a field element prints it: dates by the format (default dd-MM-yyyy).
    static QString formatValue(const QVariant& value, const QString& format);

private:
    struct Context
    {
        int mainRow = -1;
        const Pipeline* sub = nullptr;
        int subRow = -1;
        QString group;
        int count = 0;
    };

    void startPage(const Context& context);
    void endPage(const Context& context);
    void place(const ReportBand* band, const Context& context);
    void placeAt(const ReportBand& band, const Context& context, double top, bool textLine);
    void placeDetails(const Context& context);
    PageItem item(const ReportElement& e, const ReportBand& band, const Context& context) const;
    QVariant fieldValue(const ReportElement& e, const ReportBand& band,
                        const Context& context) const;
    const Pipeline& pipeline(const QString& name, int line) const;
    QString resolveText(QString text, const Context& context) const;
    double bodyBottom() const;
    QList<const ReportBand*> subBands(ReportBand::Kind kind) const;
    [[noreturn]] void fail(int line, const QString& reason) const;

    const ReportTemplate& m_template;
    const ReportData& m_data;
    QString m_templateName;
    QDateTime m_printed;
    LaidOutReport m_result;
    double m_y = 0;
    bool m_pageOpen = false;
    bool m_pageHasBody = false;
};

} // namespace mandrol
