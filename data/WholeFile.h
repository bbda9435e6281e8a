#pragma once

#include <QString>

class QSaveFile;

namespace mandrol
{

// Commits a QSaveFile only when all of it reached the drive. QSaveFile itself lets a write that
// fails while its buffer is flushed (a full drive) through to commit(), which then keeps the
// cut-off file and reports success.
class WholeFile
{
public:
    // False, with the file discarded and `reason` set to the system's words, when any of it
    // could not be written.
    static bool commit(QSaveFile& file, QString* reason = nullptr);
};

} // namespace mandrol
