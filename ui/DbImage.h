#pragma once

#include "ui/DataLink.h"

#include <QFrame>
#include <QImage>

namespace mandrol
{

// A picture field (JPEG by FF D8 FF, else a bitmap, perhaps after an 8-byte header), drawn
// stretched to the frame or at its natural size from the top left corner.
class DbImage : public QFrame
{
    Q_OBJECT

public:
    explicit DbImage(QWidget* parent = nullptr);

    void bind(Dataset* dataset, const QString& field);
    DataLink& link() { return m_link; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    void setStretch(bool stretch);
    bool stretch() const { return m_stretch; }

    // Stores new picture bytes in the field (the user chose a file); false when refused.
    bool setPicture(const QByteArray& bytes);
    QImage image() const { return m_image; }

    // "JPEG", "BMP" or empty for bytes of neither kind.
    static QByteArray pictureFormat(const QByteArray& bytes);
    static QImage decode(const QByteArray& bytes);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    DataLink m_link;
    QImage m_image;
    bool m_stretch = false;
    bool m_readOnly = false;
};

} // namespace mandrol
