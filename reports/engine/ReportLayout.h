#pragma once

#include "reports/engine/BandValues.h"
#include "reports/engine/LaidOutReport.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportTemplate.h"
#include "reports/engine/TextFit.h"

#include <QDateTime>

namespace mandrol
{

// Lays the bands of a template over the rows of its data into pages (the first pass); the page
// count is then known for the painting pass. Throws ReportError for a data source or column
// the data does not have.
class ReportLayout
{
public:
    ReportLayout(const ReportTemplate& layout, const ReportData& data, QString templateName,
                 QDateTime printed = QDateTime::currentDateTime());

    LaidOutReport run();

private:
    struct Context : BandRow {
        QString group;
        int count = 0;
        bool continued = false; // a group heading repeated on a new page
    };

    void startPage(const Context& context, bool continuesGroup);
    void endPage(const Context& context);
    void place(const ReportBand* band, const Context& context);
    void placeAt(QList<PageItem> items, double top);
    bool moveLastRowToNextPage(const Context& context);
    void placeDetails(const Context& context);
    QList<PageItem> bandItems(const ReportBand& band, const Context& context, double* height);
    static void growForTwoLines(QList<PageItem>& items, int grown, double extra);
    PageItem item(const ReportElement& e, const ReportBand& band, const Context& context) const;
    // A text or value with the element's words for an empty one and for a continued heading.
    static QString printedWords(const ReportElement& e, QString words, const Context& context);
    QByteArray pictureFile(const QString& path) const;
    QString resolveText(QString text, const Context& context) const;
    double bodyBottom() const;

    const ReportTemplate& m_template;
    BandValues m_values;
    QString m_printedDate; // {date} and {time}
    QString m_printedTime;
    LaidOutReport m_result;
    TextFit m_fit;
    mutable QHash<QString, QByteArray> m_pictureFiles;
    double m_y = 0;
    bool m_pageOpen = false;
    bool m_pageHasBody = false;
    qsizetype m_bodyStartItem = 0; // the first item below the page header
    // Where the last main row began, so that a total line can take it along to a new page.
    bool m_rowStarting = false;
    bool m_rowStartsGroup = false; // the row's group heading moves with it
    bool m_groupOpen = false;      // a page break now falls inside a group
    qsizetype m_rowStartPage = -1;
    qsizetype m_rowStartItem = 0;
    double m_rowStartY = 0;
};

} // namespace mandrol
