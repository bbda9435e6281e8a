#pragma once

#include <QByteArrayView>
#include <QVariant>

namespace mandrol::fb
{

// Where and how one output column lies in a statement's output message, read once at prepare
// time.
struct ColumnLayout {
    unsigned type = 0;
    int subType = 0;
    int scale = 0;
    unsigned charset = 0;
    unsigned length = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;

    bool isText() const;
    bool isBlob() const;
    bool isNullIn(const unsigned char* message) const;
    // A text column's bytes in the message: a CHAR value without the blanks that pad it.
    QByteArrayView textIn(const unsigned char* message) const;
    // The value of a column that is not a blob, read from the message.
    QVariant decodeFrom(const unsigned char* message) const;
    // The value of a column that is not a blob: `data` points at the value, for a text column
    // at its `textSize` bytes.
    QVariant decode(const unsigned char* data, unsigned textSize) const;
};

} // namespace mandrol::fb
