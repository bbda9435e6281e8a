/*
 * Gives the entries of a zip archive held in memory as whole byte arrays. The constructor opens
 * the archive over a buffer on the member bytes; part() selects an entry through contains() and
 * unpacks it in chunks under a size limit. The archive has one current entry, shared by both
 * methods although they are const.
 */
#include "import/xlsx/XlsxPackage.h"

#include "import/WorkbookError.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace mandrol::xlsx
{

namespace
{

WorkbookError damaged(const QString& what)
{
    return WorkbookError(QStringLiteral("Filen er beskadiget: %1").arg(what));
}

WorkbookError tooLarge()
{
    return WorkbookError(QStringLiteral("Regnearket er større, end programmet kan læse."));
}

} // namespace

bool XlsxPackage::hasSignature(QByteArrayView bytes)
{
    return bytes.startsWith("PK\x03\x04");
}

// The buffer points at m_bytes and the archive at the buffer, so the members must stay declared in
// this order.
XlsxPackage::XlsxPackage(QByteArray bytes) : m_bytes(std::move(bytes)), m_buffer(&m_bytes)
{
    m_zip = std::make_unique<QuaZip>(&m_buffer);
    if (!m_zip->open(QuaZip::mdUnzip))
        throw damaged(QStringLiteral("zip-arkivet kan ikke åbnes."));
}

XlsxPackage::~XlsxPackage() = default;

bool XlsxPackage::contains(const QString& name) const
{
    return m_zip->setCurrentFile(name, QuaZip::csInsensitive);
}

QByteArray XlsxPackage::part(const QString& name) const
{
    // This lookup also selects the entry that the calls below read, so no other lookup may come
    // between.
    if (!contains(name))
        throw damaged(QStringLiteral("delen \"%1\" mangler.").arg(name));
    // The stated size is refused at once; the reading below holds to the limit if it lies.
    QuaZipFileInfo64 info;
    if (m_zip->getCurrentFileInfo(&info) && info.uncompressedSize > quint64(kMaxPartSize))
        throw tooLarge();
    QuaZipFile file(m_zip.get());
    if (!file.open(QIODevice::ReadOnly))
        throw damaged(QStringLiteral("delen \"%1\" kan ikke åbnes.").arg(name));
    QByteArray contents;
    char chunk[64 * 1024];
    for (;;) {
        const qint64 read = file.read(chunk, sizeof chunk);
        if (read < 0)
            throw damaged(QStringLiteral("delen \"%1\" kan ikke pakkes ud.").arg(name));
        if (read == 0)
            break;
        if (contents.size() + read > kMaxPartSize)
            throw tooLarge();
        contents.append(chunk, read);
    }
    // Closing compares the checksum of the unpacked data, so the error code has to be read
    // afterwards.
    file.close();
    if (file.getZipError() != UNZ_OK)
        throw damaged(QStringLiteral("delen \"%1\" er ødelagt.").arg(name));
    return contents;
}

} // namespace mandrol::xlsx
