#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace mandrol::xls
{

// Reads the container of an Excel 95/97 workbook: a small file system of sector chains, with a
// sector allocation table, a mini table for short streams and a directory of named streams.
// Every chain is checked against the file's size and for loops, so a damaged or hostile
// file ends in a WorkbookError.
class CompoundFileReader
{
public:
    static bool hasSignature(QByteArrayView bytes);

    // Throws WorkbookError when the container is not sound.
    explicit CompoundFileReader(QByteArray bytes);

    // The contents of the first stream with one of the names (compared without regard to
    // case); empty when none exists.
    QByteArray stream(const QStringList& names) const;

private:
    struct Entry {
        QString name;
        int type = 0;
        quint32 start = 0;
        quint64 size = 0;
    };

    void readHeader();
    void readAllocationTable();
    void readDirectory();
    QByteArrayView sector(quint32 index) const;
    QList<quint32> chain(quint32 start, const QList<quint32>& table, qsizetype limit) const;
    QByteArray chainContents(quint32 start, quint64 size) const;
    QByteArray miniContents(quint32 start, quint64 size) const;

    QByteArray m_bytes;
    int m_sectorShift = 9;
    int m_miniSectorShift = 6;
    quint32 m_miniCutoff = 4096;
    quint32 m_sectorCount = 0;
    quint32 m_directoryStart = 0;
    quint32 m_miniTableStart = 0;
    QList<quint32> m_fat;
    QList<quint32> m_miniFat;
    QByteArray m_miniStream;
    QList<Entry> m_entries;
};

} // namespace mandrol::xls
