#pragma once

#include <QByteArray>
#include <QString>

namespace mandrol
{

// Files written by hand or by older Windows tools: UTF-8 when the bytes are valid UTF-8,
// else Windows-1252.
QString decodeUtf8OrWindows1252(const QByteArray& bytes);
// Text for files read by Windows programs; a character Windows-1252 lacks becomes "?".
QByteArray encodeWindows1252(const QString& text);

} // namespace mandrol
