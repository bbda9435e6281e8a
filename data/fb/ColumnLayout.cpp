/*
 * Turns the raw bytes of an output message into Qt values. decodeFrom() finds a column's value by
 * its offset, takes text through textIn() and passes the bytes to decode(), which picks the
 * conversion by SQL type. The decoding does not look at the null flag, so a caller must ask
 * isNullIn() first.
 */
#include "data/fb/ColumnLayout.h"

#include "data/fb/FbApi.h"

#include <QDateTime>
#include <cstring>

using namespace Firebird;

namespace mandrol::fb
{

namespace
{

constexpr unsigned kCharsetOctets = 1;

QDate decodeDate(ISC_DATE value)
{
    unsigned year = 0, month = 0, day = 0;
    util()->decodeDate(value, &year, &month, &day);
    return QDate(int(year), int(month), int(day));
}

QTime decodeTime(ISC_TIME value)
{
    unsigned hours = 0, minutes = 0, seconds = 0, fractions = 0;
    util()->decodeTime(value, &hours, &minutes, &seconds, &fractions);
    // The engine counts fractions in ten-thousandths of a second, QTime in milliseconds: 1234
    // becomes 123.
    return QTime(int(hours), int(minutes), int(seconds), int(fractions / 10));
}

// A negative scale counts the decimals: 12345 with scale -2 is divided by 10 twice and gives
// 123.45. With a scale of 0 or more the loop does not run.
double scaled(qint64 value, int scale)
{
    double result = double(value);
    for (int i = 0; i < -scale; ++i)
        result /= 10.0;
    return result;
}

} // namespace

bool ColumnLayout::isText() const
{
    return type == SQL_VARYING || type == SQL_TEXT;
}

bool ColumnLayout::isBlob() const
{
    return type == SQL_BLOB;
}

bool ColumnLayout::isNullIn(const unsigned char* message) const
{
    short flag = 0;
    std::memcpy(&flag, message + nullOffset, sizeof flag);
    return flag != 0;
}

// The view points into the message and is valid only as long as that buffer. A VARCHAR starts with
// a two-byte size. A CHAR fills its whole length, so "AB" padded to length 5 is cut back to 2;
// binary (OCTETS) values keep trailing 0x20 bytes, which may be data.
QByteArrayView ColumnLayout::textIn(const unsigned char* message) const
{
    const auto* data = reinterpret_cast<const char*>(message + offset);
    if (type == SQL_VARYING) {
        unsigned short size = 0;
        std::memcpy(&size, data, sizeof size);
        return QByteArrayView(data + sizeof size, size);
    }
    qsizetype size = length;
    if (charset != kCharsetOctets)
        while (size > 0 && data[size - 1] == ' ')
            --size;
    return QByteArrayView(data, size);
}

QVariant ColumnLayout::decodeFrom(const unsigned char* message) const
{
    if (!isText())
        return decode(message + offset, 0);
    const QByteArrayView text = textIn(message);
    return decode(reinterpret_cast<const unsigned char*>(text.data()), unsigned(text.size()));
}

QVariant ColumnLayout::decode(const unsigned char* data, unsigned textSize) const
{
    // The sample only supplies the type to read; memcpy copes with a value that is not aligned for
    // it.
    auto read = [data](auto sample) {
        decltype(sample) v;
        std::memcpy(&v, data, sizeof v);
        return v;
    };
    switch (type) {
    case SQL_SHORT:
        return scale ? QVariant(scaled(read(short()), scale)) : QVariant(int(read(short())));
    case SQL_LONG:
        return scale ? QVariant(scaled(read(qint32()), scale)) : QVariant(int(read(qint32())));
    case SQL_INT64:
        return scale ? QVariant(scaled(read(qint64()), scale)) : QVariant(read(qint64()));
    case SQL_FLOAT:
        return QVariant(double(read(float())));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return QVariant(read(double()));
    case SQL_BOOLEAN:
        return QVariant(read(char()) != 0);
    case SQL_VARYING:
    case SQL_TEXT: {
        const char* text = reinterpret_cast<const char*>(data);
        if (charset == kCharsetOctets)
            return QVariant(QByteArray(text, qsizetype(textSize)));
        return QVariant(QString::fromUtf8(text, qsizetype(textSize)));
    }
    case SQL_TIMESTAMP: {
        const auto stamp = read(ISC_TIMESTAMP());
        return QVariant(
            QDateTime(decodeDate(stamp.timestamp_date), decodeTime(stamp.timestamp_time)));
    }
    case SQL_TYPE_DATE:
        // A date and a time become a QDateTime too, as a timestamp does: the date at the start of
        // its day, the time on the fixed day 1899-12-30.
        return QVariant(decodeDate(read(ISC_DATE())).startOfDay());
    case SQL_TYPE_TIME:
        return QVariant(QDateTime(QDate(1899, 12, 30), decodeTime(read(ISC_TIME()))));
    // A type not listed, a blob among them, gives an invalid QVariant.
    default:
        return QVariant();
    }
}

} // namespace mandrol::fb
