/*
 * Turns bytes of unknown encoding into text, and text into Windows-1252 bytes. Decoding tries
 * UTF-8 first, because its strict byte patterns reveal most other text, and falls back to
 * Windows-1252, where every byte gives a character. One table serves both directions.
 */
#include "data/TextDecoding.h"

#include <QStringDecoder>

namespace mandrol
{

namespace
{

// The characters Windows-1252 places at 0x80..0x9F; unused positions map to themselves.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString decodeWindows1252(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        // char may be signed: without the cast 0xE6 would be negative and not become U+00E6.
        const auto byte = static_cast<unsigned char>(c);
        text.append(byte >= 0x80 && byte < 0xA0 ? QChar(kWindows1252High[byte - 0x80])
                                                : QChar(byte));
    }
    return text;
}

char encodeWindows1252(QChar c)
{
    const char16_t unicode = c.unicode();
    if (unicode < 0x80 || (unicode >= 0xA0 && unicode <= 0xFF))
        return char(unicode);
    for (int i = 0; i < 32; ++i)
        if (kWindows1252High[i] == unicode)
            return char(0x80 + i);
    // Reached by characters without a Windows-1252 byte. One outside the basic plane is two QChars
    // and gives two question marks.
    return '?';
}

} // namespace

QByteArray encodeWindows1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text)
        bytes.append(encodeWindows1252(c));
    return bytes;
}

QString decodeUtf8OrWindows1252(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        // A leading byte order mark is not part of the text.
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    return decodeWindows1252(bytes);
}

} // namespace mandrol
