#pragma once

#include <QFile>
#include <QRandomGenerator>
#include <QTest>

namespace mandrol::test
{

// Files that are not what their name says: empty, binary (random bytes with NULs, as a
// picture or program chosen by mistake), the first half of a good file, and huge (a sparse
// file, fast to make, larger than any real file of its kind).
enum class BadFile { Empty, Binary, Truncated, Huge };

// One row for each kind with the message (or the part of it) the program shows for it.
inline void addBadFileRows(const QString& empty, const QString& binary, const QString& truncated,
                           const QString& huge)
{
    QTest::addColumn<BadFile>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << BadFile::Empty << empty;
    QTest::newRow("binary") << BadFile::Binary << binary;
    QTest::newRow("truncated") << BadFile::Truncated << truncated;
    QTest::newRow("huge") << BadFile::Huge << huge;
}

constexpr qint64 kHugeFileSize = qint64(200) * 1024 * 1024;

// Writes the bad kind of `good` to `path`.
inline void writeBadFile(const QString& path, BadFile kind, const QByteArray& good)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    switch (kind) {
    case BadFile::Empty:
        break;
    case BadFile::Binary: {
        QByteArray bytes(4096, '\0');
        QRandomGenerator generator(15);
        for (qsizetype i = 0; i < bytes.size(); i += 3)
            bytes[i] = char(generator.bounded(256));
        file.write(bytes);
        break;
    }
    case BadFile::Truncated:
        file.write(good.left(good.size() / 2));
        break;
    case BadFile::Huge:
        file.write(good);
        file.resize(kHugeFileSize);
        break;
    }
}

} // namespace mandrol::test

Q_DECLARE_METATYPE(mandrol::test::BadFile)
