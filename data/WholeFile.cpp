/*
 * Flushes a QSaveFile explicitly before committing it, so that a failed flush cancels the write.
 */
#include "data/WholeFile.h"

#include <QSaveFile>

namespace mandrol
{

bool WholeFile::commit(QSaveFile& file, QString* reason)
{
    const bool flushed = file.flush();
    // Kept now, since cancelWriting() can put its own text in errorString().
    const QString flushError = file.errorString();
    if (!flushed)
        file.cancelWriting();
    if (file.commit())
        return true;
    if (reason)
        *reason = flushed ? file.errorString() : flushError;
    return false;
}

} // namespace mandrol
