#include "shell/GuideBrowser.h"

#include <QImage>

namespace mandrol
{

GuideBrowser::GuideBrowser(QWidget* parent) : QTextBrowser(parent)
{
    // Links outside the guide (the web site) belong in the browser, where there is one.
    setOpenExternalLinks(true);
}

QVariant GuideBrowser::loadResource(int type, const QUrl& name)
{
    const QVariant resource = QTextBrowser::loadResource(type, name);
    if (type != QTextDocument::ImageResource)
        return resource;
    QImage picture = resource.value<QImage>();
    if (picture.isNull())
        picture = QImage::fromData(resource.toByteArray());
    if (picture.isNull() || picture.width() <= m_widestPicture)
        return resource;
    return picture.scaledToWidth(m_widestPicture, Qt::SmoothTransformation);
}

} // namespace mandrol
