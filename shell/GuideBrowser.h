#pragma once

#include <QHash>
#include <QImage>
#include <QTextBrowser>
#include <QTextImageFormat>

namespace mandrol
{

// Shows the guide's HTML pages with their pictures inside the program. A window picture wider
// than the page is shown at the page's width, also after the window is resized, so that the
// text beside it needs no sideways scrolling.
class GuideBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit GuideBrowser(QWidget* parent = nullptr);

    // The width the page's pictures are shown at, at most.
    int widestPicture() const;

    QVariant loadResource(int type, const QUrl& name) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void pageChanged();
    void fitPictures();
    QString pictureKey(const QTextImageFormat& picture) const;

    // The current page's pictures at their own size, by their resolved addresses.
    QHash<QString, QImage> m_pictures;
    int m_fittedTo = -1;
};

} // namespace mandrol
