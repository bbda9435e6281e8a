/*
 * Decodes the strings of both stream versions, 8-bit text through the workbook's code page and the
 * newer form by its flags, leaving the reader just past each string.
 */
#include "import/xls/BiffText.h"

namespace mandrol::xls
{

namespace
{

constexpr quint8 kWide = 0x01;
constexpr quint8 kPhonetic = 0x04;
constexpr quint8 kRich = 0x08;

// Maps a code page to a decoder name: 1250 gives "windows-1250", 850 gives "IBM850".
QByteArray decoderName(quint16 codePage)
{
    switch (codePage) {
    case 367:
        return "US-ASCII";
    case 10000:
    case 32768:
        return "macintosh";
    case 32769:
        return "windows-1252";
    default:
        break;
    }
    if (codePage == 874 || (codePage >= 932 && codePage <= 950) ||
        (codePage >= 1250 && codePage <= 1258))
        return "windows-" + QByteArray::number(codePage);
    return "IBM" + QByteArray::number(codePage);
}

} // namespace

void BiffText::setCodePage(quint16 codePage)
{
    // Unknown code pages (and 1200, which no 8-bit text uses) keep Windows-1252.
    QStringDecoder decoder(decoderName(codePage), QStringDecoder::Flag::Stateless);
    if (decoder.isValid() && codePage != 1200)
        m_decoder = std::move(decoder);
}

QString BiffText::eightBit(QByteArrayView bytes)
{
    return m_decoder.decode(bytes);
}

QString BiffText::string(ByteReader& reader, int lengthSize)
{
    const int length = lengthSize == 1 ? reader.u8() : reader.u16();
    if (!isBiff8())
        return eightBit(reader.bytes(length));
    // The run count and phonetic size precede the characters, but their data follow, so both are
    // read now and skipped afterwards. Three wide characters with two runs take 2 + 1 + 2 + 6 + 8
    // = 19 bytes with a 2-byte length.
    const quint8 flags = reader.u8();
    const int runs = (flags & kRich) ? reader.u16() : 0;
    const quint32 phoneticSize = (flags & kPhonetic) ? reader.u32() : 0;
    QString text = unicodeCharacters(reader, length, flags & kWide);
    reader.skip(4 * qsizetype(runs));
    reader.skip(qsizetype(phoneticSize));
    return text;
}

QString unicodeCharacters(ByteReader& reader, int count, bool wide)
{
    QString text;
    text.reserve(count);
    if (wide) {
        ByteReader characters(reader.bytes(2 * qsizetype(count)));
        for (int i = 0; i < count; ++i)
            text.append(QChar(characters.u16()));
    } else {
        // Without uchar, a signed char such as 0xE6 would widen to 0xFFE6 instead of U+00E6.
        for (const char byte : reader.bytes(count))
            text.append(QChar(uchar(byte)));
    }
    return text;
}

} // namespace mandrol::xls
