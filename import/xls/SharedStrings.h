#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace mandrol::xls
{

// The shared string table of an Excel 97 workbook: the SST record and the CONTINUE records
// after it. A string may be split across records; its characters then go on after a fresh
// flag byte that tells whether they are one or two bytes each.
class SharedStrings
{
public:
    // `segments` holds the SST record's data followed by each CONTINUE record's data.
    static QStringList read(const QList<QByteArrayView>& segments);

private:
    explicit SharedStrings(const QList<QByteArrayView>& segments) : m_segments(segments) {}

    QString nextString();
    QString characters(int count, bool wide);
    QByteArray bytes(qsizetype count);
    bool atEnd();
    void skip(qsizetype count);

    const QList<QByteArrayView>& m_segments;
    qsizetype m_segment = 0;
    qsizetype m_offset = 0;
};

} // namespace mandrol::xls
