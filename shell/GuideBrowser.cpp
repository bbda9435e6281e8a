#include "shell/GuideBrowser.h"

#include <QScrollBar>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

namespace mandrol
{

namespace
{

// Smoothly made smaller here: the page would draw a larger picture squeezed and jagged.
QImage shownAt(const QImage& picture, int widest)
{
    return picture.width() <= widest ? picture
                                     : picture.scaledToWidth(widest, Qt::SmoothTransformation);
}

} // namespace

GuideBrowser::GuideBrowser(QWidget* parent) : QTextBrowser(parent)
{
    // Links outside the guide (the web site) belong in the browser, where there is one.
    setOpenExternalLinks(true);
    // The pictures' sizes change with the window: nothing there for an undo to keep.
    document()->setUndoRedoEnabled(false);
    connect(this, &QTextBrowser::sourceChanged, this, &GuideBrowser::pageChanged);
}

int GuideBrowser::widestPicture() const
{
    // Room for the page's margins and for the scroll bar of a long page.
    const int margins = 2 * int(document()->documentMargin()) + fontMetrics().averageCharWidth();
    return std::max(viewport()->width() - verticalScrollBar()->sizeHint().width() - margins, 32);
}

QVariant GuideBrowser::loadResource(int type, const QUrl& name)
{
    const QVariant resource = QTextBrowser::loadResource(type, name);
    if (type != QTextDocument::ImageResource)
        return resource;
    QImage picture = resource.value<QImage>();
    if (picture.isNull())
        picture = QImage::fromData(resource.toByteArray());
    if (picture.isNull())
        return resource;
    m_pictures.insert(name.toString(), picture);
    return shownAt(picture, widestPicture());
}

// A picture's name in the page, resolved as the page's pictures are loaded.
QString GuideBrowser::pictureKey(const QTextImageFormat& picture) const
{
    return source().resolved(QUrl(picture.name())).toString();
}

void GuideBrowser::resizeEvent(QResizeEvent* event)
{
    QTextBrowser::resizeEvent(event);
    fitPictures();
}

// The pictures of the page before are no longer needed.
void GuideBrowser::pageChanged()
{
    QSet<QString> onPage;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        for (auto part = block.begin(); !part.atEnd(); ++part) {
            const QTextImageFormat picture = part.fragment().charFormat().toImageFormat();
            if (picture.isValid())
                onPage.insert(pictureKey(picture));
        }
    m_pictures.removeIf([&onPage](const auto& entry) { return !onPage.contains(entry.key()); });
    m_fittedTo = widestPicture();
}

// The pictures loaded so far again, for the page's new width.
void GuideBrowser::fitPictures()
{
    const int widest = widestPicture();
    if (widest == m_fittedTo)
        return;
    m_fittedTo = widest;
    QTextCursor cursor(document());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto part = block.begin(); !part.atEnd(); ++part) {
            const QTextFragment fragment = part.fragment();
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            if (!format.isValid() || !m_pictures.contains(pictureKey(format)))
                continue;
            const QImage shown = shownAt(m_pictures.value(pictureKey(format)), widest);
            document()->addResource(QTextDocument::ImageResource, QUrl(format.name()), shown);
            format.setWidth(shown.width());
            format.setHeight(shown.height());
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
}

} // namespace mandrol
