#pragma once

#include <QTextBrowser>

namespace mandrol
{

// Shows the guide's HTML pages with their pictures inside the program. A window picture wider
// than the page is shown smaller, so that the text beside it needs no sideways scrolling.
class GuideBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit GuideBrowser(QWidget* parent = nullptr);

    // Pictures wider than this are shown at this width.
    void setWidestPicture(int pixels) { m_widestPicture = pixels; }

    QVariant loadResource(int type, const QUrl& name) override;

private:
    int m_widestPicture = 800;
};

} // namespace mandrol
