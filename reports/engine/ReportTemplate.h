#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace mandrol
{

// One printed thing inside a band. Positions and sizes are millimetres from the band's top left.
struct ReportElement {
    enum class Kind { Text, Field, Check, Line, Frame, Picture };

    Kind kind = Kind::Text;
    double x = 0, y = 0, width = 0, height = 0;
    QString text;      // Text: the words, with {page} {pages} {date} {time} {count} {group}
    QString pipeline;  // Field, Check, Picture: the data source; empty = the band's own
    QString field;     // Field, Check, Picture: the column
    QString format;    // Field: date or number format
    QString file;      // Picture: a picture file beside the template
    QString empty;     // Text, Field: printed when the value or words come out empty
    QString continued; // Text, Field: added after them in a heading repeated on a new page
    QString fontFamily;
    double fontSize = 0;
    bool bold = false;
    bool italic = false;
    Qt::Alignment alignment = Qt::AlignLeft;
    QColor color = Qt::black;
    double lineWidth = 0.2; // Line, Frame, Check: pen width in millimetres
    int line = 0;           // line of the template file, for messages
};

struct ReportBand {
    enum class Kind {
        Title,
        PageHeader,
        GroupHeader,
        Detail,
        SubHeader,
        SubDetail,
        SubFooter,
        GroupFooter,
        Summary,
        PageFooter
    };

    Kind kind = Kind::Detail;
    double height = 0;
    QString pipeline;   // SubHeader, SubDetail, SubFooter: the detail data source
    QString groupField; // GroupHeader: the column whose change starts a group
    bool newPage = false;
    bool repeat = false; // GroupHeader: printed again at the top of a page that continues it
    QList<ReportElement> elements;
};

// A report's layout as loaded from its template file.
struct ReportTemplate {
    QString title;
    QString pipeline = QStringLiteral("DBPipelineUDSKRIFT");
    double pageWidth = 210, pageHeight = 297;
    double marginTop = 10, marginBottom = 10, marginLeft = 20, marginRight = 10;
    QString fontFamily = QStringLiteral("Arial");
    double fontSize = 10;
    QList<ReportBand> bands;

    const ReportBand* band(ReportBand::Kind kind) const
    {
        for (const ReportBand& b : bands)
            if (b.kind == kind)
                return &b;
        return nullptr;
    }
    double printableWidth() const { return pageWidth - marginLeft - marginRight; }
    double printableHeight() const { return pageHeight - marginTop - marginBottom; }
};

} // namespace mandrol
