#pragma once

#include "import/xls/ByteReader.h"

#include <QStringDecoder>

namespace mandrol::xls
{

// The texts of a workbook stream: Excel 95 stores 8-bit text in the workbook's code page,
// Excel 97 stores each string either as Latin-1 bytes or as UTF-16.
class BiffText
{
public:
    enum class Version { Biff5, Biff8 };

    explicit BiffText(Version version) : m_version(version) {}

    Version version() const { return m_version; }
    bool isBiff8() const { return m_version == Version::Biff8; }
    void setCodePage(quint16 codePage);

    // A string whose length takes `lengthSize` bytes (1 or 2), in the stream's own form; the
    // formatting runs and phonetic data of an Excel 97 string are skipped.
    QString string(ByteReader& reader, int lengthSize);
    QString eightBit(QByteArrayView bytes);

private:
    Version m_version;
    QStringDecoder m_decoder{"windows-1252", QStringDecoder::Flag::Stateless};
};

// Excel 97 characters: Latin-1 bytes when not `wide`, else UTF-16 little-endian.
QString unicodeCharacters(ByteReader& reader, int count, bool wide);

} // namespace mandrol::xls
