#include "recordcard/PictureFile.h"

#include "data/fb/Statement.h"
#include "ui/DbImage.h"
#include "ui/FileDialogService.h"
#include "ui/MessageService.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace mandrol
{

namespace
{

const QString Title = QStringLiteral("Stamkort");

// A picture cut short (a copy broken off) still decodes, blank below the cut. A whole JPEG has
// its end marker after the start of its picture data (thumbnails come before that start, and
// bytes after the end marker do not matter); a bitmap is as long as its header says. A bitmap
// behind the 8-byte header has had its length checked already.
bool isCutShort(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xD8")) {
        const qsizetype scan = bytes.indexOf("\xFF\xDA");
        return scan < 0 || bytes.indexOf("\xFF\xD9", scan) < 0;
    }
    if (bytes.startsWith("BM") && bytes.size() >= 6)
        return qFromLittleEndian<quint32>(bytes.constData() + 2) > quint64(bytes.size());
    return false;
}

} // namespace

int PictureFile::sizeLimit(fb::Transaction& transaction)
{
    fb::Statement select(transaction, QStringLiteral("SELECT PICTURESIZE FROM INDSTILLINGER"));
    const QVariantList row = select.executeRow();
    return row.value(0).toInt();
}

std::optional<QByteArray> PictureFile::choose(QWidget* parent, int limitKilobytes)
{
    const QString path =
        FileDialogService::openFileName(parent, {QStringLiteral("Indlæs JPG billede"),
                                                 QString(),
                                                 {QStringLiteral("Billeder (*.JPG *.jpg)")},
                                                 QStringLiteral("JPG")});
    if (path.isEmpty())
        return std::nullopt;
    return read(path, limitKilobytes);
}

std::optional<QByteArray> PictureFile::read(const QString& path, int limitKilobytes)
{
    if (QFileInfo(path).size() > qint64(limitKilobytes) * 1024) {
        MessageService::error(
            Title, QStringLiteral("Billede må ikke være større end %1 Kbyte.").arg(limitKilobytes));
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        MessageService::error(Title, QStringLiteral("Billedet %1 kan ikke læses:\n%2")
                                         .arg(QFileInfo(path).fileName(), file.errorString()));
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (DbImage::decode(bytes).isNull()) {
        MessageService::error(Title, QStringLiteral("Filen %1 er ikke et JPG- eller BMP-billede.")
                                         .arg(QFileInfo(path).fileName()));
        return std::nullopt;
    }
    if (isCutShort(bytes)) {
        MessageService::error(Title, QStringLiteral("Filen %1 indeholder ikke et helt billede.")
                                         .arg(QFileInfo(path).fileName()));
        return std::nullopt;
    }
    return bytes;
}

} // namespace mandrol
