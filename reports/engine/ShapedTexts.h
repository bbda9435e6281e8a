#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QString>

class QPaintDevice;

namespace mandrol
{

// A one-line text shaped in its font: the glyphs a painter draws, placed from the top left
// corner of the line, and the line's measures.
struct ShapedText {
    QList<QGlyphRun> runs;
    double advance = 0; // the width the line takes, as the toolkit aligns it
    double height = 0;  // ascent and descent
};

// One-line texts shaped once per font. A report prints the same labels and many of the same
// values on every page, and shaping a text is the dearest part of painting it. The store is
// bounded: it starts over when full.
class ShapedTexts
{
public:
    explicit ShapedTexts(QPaintDevice* device) : m_device(device) {}

    // `fontKey` names `font` among those the caller uses.
    const ShapedText& shaped(const QFont& font, int fontKey, const QString& text);

private:
    static constexpr qsizetype MostTexts = 4096;

    QPaintDevice* m_device;
    QHash<std::pair<int, QString>, ShapedText> m_texts;
};

} // namespace mandrol
