/*
 * Lays out a text as a single line once per font key and text, and answers repeated calls from a
 * hash.
 */
#include "reports/engine/ShapedTexts.h"

#include <QTextLayout>

namespace mandrol
{

const ShapedText& ShapedTexts::shaped(const QFont& font, int fontKey, const QString& text)
{
    const std::pair<int, QString> key(fontKey, text);
    auto found = m_texts.constFind(key);
    if (found != m_texts.constEnd())
        return *found;
    // Clearing here or growing below may move stored entries, so use a returned reference before
    // the next call.
    if (m_texts.size() >= MostTexts)
        m_texts.clear();
    QTextLayout layout(text, font, m_device);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    ShapedText shaped;
    if (line.isValid()) {
        shaped.runs = layout.glyphRuns();
        shaped.advance = line.horizontalAdvance();
        shaped.height = line.height();
    }
    return *m_texts.insert(key, shaped);
}

} // namespace mandrol
