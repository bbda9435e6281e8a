#include "data/FileErrorText.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <unistd.h>

namespace mandrol
{

QString FileErrorText::whyNotWritten(const QString& path, qint64 bytesNeeded)
{
    const QString folder = QFileInfo(path).absolutePath();
    const QString shown = QDir::toNativeSeparators(folder);
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("Mappen %1 findes ikke. Vælg en anden mappe, og prøv igen.")
            .arg(shown);
    // access() also sees a read-only drive, which the folder's own rights do not show.
    if (::access(QFile::encodeName(folder).constData(), W_OK) != 0)
        return QStringLiteral("Der kan ikke skrives i mappen %1. Vælg en anden mappe, "
                              "eller bed den, der passer maskinen, om lov til at skrive i den.")
            .arg(shown);
    const QStorageInfo storage(folder);
    if (storage.isValid() && storage.bytesAvailable() < bytesNeeded)
        return QStringLiteral("Der er ikke plads nok på drevet med mappen %1. Gør plads "
                              "på drevet, eller vælg en anden mappe, og prøv igen.")
            .arg(shown);
    return {};
}

QString FileErrorText::notWritten(const QString& path, qint64 bytesNeeded,
                                  const QString& systemReason)
{
    const QString why = whyNotWritten(path, bytesNeeded);
    QString text =
        QStringLiteral("Filen %1 kan ikke skrives.\n\n").arg(QDir::toNativeSeparators(path));
    if (!why.isEmpty())
        text += why + QStringLiteral("\n\n");
    return text + systemReason;
}

} // namespace mandrol
