#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>

namespace mandrol::xls
{

// Little-endian reads from a byte range that refuse to pass its end: a damaged file may state
// any length or offset.
class ByteReader
{
public:
    explicit ByteReader(QByteArrayView bytes) : m_bytes(bytes) {}

    qsizetype position() const { return m_position; }
    qsizetype remaining() const { return m_bytes.size() - m_position; }
    bool atEnd() const { return remaining() <= 0; }

    quint8 u8() { return quint8(take(1)[0]); }
    quint16 u16() { return qFromLittleEndian<quint16>(take(2).data()); }
    quint32 u32() { return qFromLittleEndian<quint32>(take(4).data()); }
    double f64() { return qFromLittleEndian<double>(take(8).data()); }
    QByteArrayView bytes(qsizetype count) { return take(count); }
    void skip(qsizetype count) { take(count); }

private:
    QByteArrayView take(qsizetype count);

    QByteArrayView m_bytes;
    qsizetype m_position = 0;
};

// The reason given when a structure ends before its stated contents.
QString truncatedReason();

} // namespace mandrol::xls
