/*
 * Shows the picture held in a field and stores new picture bytes in it. A refresh from the link
 * decodes the field's bytes into m_image, and painting uses only that decoded copy. Bytes of no
 * known format give a null image, which leaves just the frame.
 */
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

namespace
{

constexpr qsizetype BitmapHeaderSize = 8;

// A bitmap may come after a header of the 16-bit numbers 1 and 256 and the 32-bit length of
// the rest, all little-endian.
bool hasBitmapHeader(const QByteArray& bytes)
{
    if (bytes.size() < BitmapHeaderSize)
        return false;
    const auto byte = [&](int i) { return quint32(quint8(bytes[i])); };
    // Each byte passes through quint8 first, so one above 127 is not sign-extended. Bytes 4 to 7
    // of 0A 00 00 00 give 10, which fits data of exactly 18 bytes.
    const quint32 rest = byte(4) | byte(5) << 8 | byte(6) << 16 | byte(7) << 24;
    return byte(0) == 1 && byte(1) == 0 && byte(2) == 0 && byte(3) == 1 &&
           rest == quint32(bytes.size() - BitmapHeaderSize);
}

QByteArray bitmapData(const QByteArray& bytes)
{
    return hasBitmapHeader(bytes) ? bytes.mid(BitmapHeaderSize) : bytes;
}

} // namespace

QByteArray DbImage::pictureFormat(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return QByteArrayLiteral("JPEG");
    if (bitmapData(bytes).startsWith("BM"))
        return QByteArrayLiteral("BMP");
    return QByteArray();
}

QImage DbImage::decode(const QByteArray& bytes)
{
    const QByteArray format = pictureFormat(bytes);
    if (format.isEmpty())
        return QImage();
    // Only a bitmap can carry the extra header, so JPEG bytes are passed on whole.
    return QImage::fromData(format == "BMP" ? bitmapData(bytes) : bytes, format.constData());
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
        // Without the clip, a picture larger than the frame would be painted over its border.
        painter.setClipRect(area);
        painter.drawImage(area.topLeft(), m_image);
    }
}

} // namespace mandrol
