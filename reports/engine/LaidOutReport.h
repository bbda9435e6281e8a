#pragma once

#include "reports/engine/ReportTemplate.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace mandrol
{

// One thing placed on a page, in millimetres from the page's top left corner.
struct PageItem {
    ReportElement::Kind kind = ReportElement::Kind::Text;
    double x = 0, y = 0, width = 0, height = 0;
    QString text;         // Text and Field: final words, except {page} and {pages}
    double fontScale = 1; // Text and Field: shrunk to fit its box
    int lines = 1;        // Text and Field: more when wrapped
    bool fits = false;    // Text and Field: the layout measured it to fit on one line
    bool checked = false;
    QByteArray picture; // Picture: the image file's bytes, decoded only when painted
    const ReportElement* element = nullptr; // font, colour, alignment, pen
};

} // namespace mandrol

// Its members are all movable in memory: pages grow and shrink their item lists without
// copying each item.
Q_DECLARE_TYPEINFO(mandrol::PageItem, Q_RELOCATABLE_TYPE);

namespace mandrol
{

struct LaidOutPage {
    QList<PageItem> items;
};

// The result of laying a template over its data: the pages, ready to paint once the page
// count is known.
struct LaidOutReport {
    double pageWidth = 210, pageHeight = 297;
    QList<LaidOutPage> pages;
};

} // namespace mandrol
