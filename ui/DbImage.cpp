#include "ui/DbImage.h"

#include <QPainter>

namespace mandrol
{

DbImage::DbImage(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    connect(&m_link, &DataLink::refreshNeeded, this, &DbImage::refresh);
}

void DbImage::bind(Dataset* dataset, const QString& field)
{
    m_link.bind(dataset, field);
}

void DbImage::setStretch(bool stretch)
{
    m_stretch = stretch;
    update();
}

QByteArray DbImage::pictureFormat(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xD8"))
        return QByteArrayLiteral("JPEG");
    if (bytes.startsWith("BM"))
        return QByteArrayLiteral("BMP");
    return QByteArray();
}

QImage DbImage::decode(const QByteArray& bytes)
{
    const QByteArray format = pictureFormat(bytes);
    return format.isEmpty() ? QImage() : QImage::fromData(bytes, format.constData());
}

bool DbImage::setPicture(const QByteArray& bytes)
{
    if (m_readOnly || !m_link.write(bytes))
        return false;
    refresh();
    return true;
}

void DbImage::refresh()
{
    m_image = decode(m_link.value().toByteArray());
    update();
}

void DbImage::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (m_image.isNull())
        return;
    QPainter painter(this);
    const QRect area = contentsRect();
    if (m_stretch)
        painter.drawImage(area, m_image);
    else {
        painter.setClipRect(area);
        painter.drawImage(area.topLeft(), m_image);
    }
}

} // namespace mandrol
