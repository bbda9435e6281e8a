#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

namespace mandrol::test
{

// A MANDROL.ini in the test's folder holding exactly these bytes; its path.
inline QString writeIni(const QTemporaryDir& dir, const QByteArray& contents)
{
    const QString path = dir.filePath(QStringLiteral("MANDROL.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    file.write(contents);
    return path;
}

} // namespace mandrol::test
