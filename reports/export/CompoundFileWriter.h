#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace mandrol
{

// Writes a compound file (the container of Excel 97 workbooks) holding a few streams in its
// root storage. Streams shorter than 4096 bytes are padded to that size, so that no mini
// stream is needed; their readers stop at their own end marker.
class CompoundFileWriter
{
public:
    void addStream(const QString& name, QByteArray data);
    QByteArray build() const;

private:
    struct Stream {
        QString name;
        QByteArray data;
        quint32 firstSector = 0;
    };
    static QByteArray difat(quint32 fatStart, int fatSectors, quint32 difatStart, int difatSectors);
    static QByteArray directoryEntry(const QString& name, quint8 type, quint8 color, quint32 left,
                                     quint32 right, quint32 child, quint32 start, quint32 size);
    QList<Stream> m_streams;
};

} // namespace mandrol
