#pragma once

#include <QByteArray>

namespace mandrol::xls
{

struct BiffRecord {
    quint16 id = 0;
    QByteArrayView data;
};

// Walks the records of a workbook stream from a given offset: a 16-bit type, a 16-bit length
// and the contents. A record whose length passes the stream's end is a damaged file.
class BiffRecords
{
public:
    BiffRecords(QByteArrayView stream, qsizetype offset);

    bool atEnd() const;
    BiffRecord next();
    // The next record's type without taking it; 0 at the end.
    quint16 peekId() const;

private:
    QByteArrayView m_stream;
    qsizetype m_offset;
};

namespace record
{
constexpr quint16 Formula = 0x0006;
constexpr quint16 Eof = 0x000A;
constexpr quint16 Continue = 0x003C;
constexpr quint16 CodePage = 0x0042;
constexpr quint16 BoundSheet = 0x0085;
constexpr quint16 MulRk = 0x00BD;
constexpr quint16 MulBlank = 0x00BE;
constexpr quint16 RString = 0x00D6;
constexpr quint16 Sst = 0x00FC;
constexpr quint16 LabelSst = 0x00FD;
constexpr quint16 Blank = 0x0201;
constexpr quint16 Number = 0x0203;
constexpr quint16 Label = 0x0204;
constexpr quint16 BoolErr = 0x0205;
constexpr quint16 Rk = 0x027E;
constexpr quint16 SharedFormula = 0x04BC;
constexpr quint16 Bof = 0x0809;
} // namespace record

} // namespace mandrol::xls
