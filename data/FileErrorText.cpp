#include "data/FileErrorText.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryFile>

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
    const QString closed =
        QStringLiteral("Der kan ikke skrives i mappen %1. Vælg en anden mappe, "
                       "eller bed den, der passer maskinen, om lov til at skrive i den.")
            .arg(shown);
    // access() also sees a read-only drive, which the folder's own rights do not show.
    if (::access(QFile::encodeName(folder).constData(), W_OK) != 0)
        return closed;
    // A system folder such as /proc has no size at all: it is closed, not full.
    const QStorageInfo storage(folder);
    if (storage.isValid() && storage.bytesTotal() > 0 && storage.bytesAvailable() < bytesNeeded)
        return QStringLiteral("Der er ikke plads nok på drevet med mappen %1. Gør plads "
                              "på drevet, eller vælg en anden mappe, og prøv igen.")
            .arg(shown);
    if (!canCreateFileIn(folder))
        return closed;
    return {};
}

bool FileErrorText::canCreateFileIn(const QString& folder)
{
    QTemporaryFile probe(folder + QStringLiteral("/.mandrol-XXXXXX"));
    return probe.open();
}

QString FileErrorText::notWritten(const QString& path, qint64 bytesNeeded,
                                  const QString& systemReason)
{
    const QString why = whyNotWritten(path, bytesNeeded);
    QString text =
        QStringLiteral("Filen %1 kan ikke skrives.\n\n").arg(QDir::toNativeSeparators(path));
    // One reason: the system's own words only where no cause of ours is seen.
    return text + (why.isEmpty() ? systemReason : why);
}

} // namespace mandrol
