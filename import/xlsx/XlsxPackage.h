#pragma once

#include <QBuffer>
#include <QByteArray>
#include <memory>

class QuaZip;

namespace mandrol::xlsx
{

// The zip container of an .xlsx workbook. Parts are read whole, up to a size no member list
// comes near, so that a small file that unpacks to gigabytes is refused instead of read.
class XlsxPackage
{
public:
    static constexpr qint64 kMaxPartSize = 64 * 1024 * 1024;

    static bool hasSignature(QByteArrayView bytes);

    // Throws WorkbookError when the bytes are not a readable zip file.
    explicit XlsxPackage(QByteArray bytes);
    ~XlsxPackage();

    bool contains(const QString& name) const;
    // The part's contents; throws WorkbookError when it is missing or damaged.
    QByteArray part(const QString& name) const;

private:
    QByteArray m_bytes;
    mutable QBuffer m_buffer;
    std::unique_ptr<QuaZip> m_zip;
};

} // namespace mandrol::xlsx
