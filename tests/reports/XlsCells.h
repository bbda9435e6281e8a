#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace mandrol::test
{

// Reads the text and number cells of the first sheet of a BIFF8 workbook in a compound file,
// checking the container's structure on the way; an empty list when it is not one.
QList<QStringList> readXlsCells(const QByteArray& file, QString* author = nullptr);

} // namespace mandrol::test
