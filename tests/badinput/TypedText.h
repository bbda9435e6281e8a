#pragma once

#include <QTest>
#include <QWidget>

namespace mandrol::test
{

// Types text as a keyboard does. A character outside the basic plane (an emoji) comes as one
// key event carrying both halves, as an input method delivers it; QTest::keyClicks would send
// the halves one by one, and a line edit drops each half alone. A NUL comes as a key event
// of its own (as a pasted or scanned control character would), which keyClicks refuses.
inline void typeText(QWidget* widget, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
        if (pair || text[i].isNull()) {
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, pair ? 2 : 1),
                                Qt::NoModifier);
            i += pair ? 1 : 0;
        } else {
            QTest::keyClicks(widget, QString(text[i]));
        }
    }
}

// The text cut to `width` characters of an edit, never between the halves of an emoji.
inline QString cutToWidth(const QString& text, int width)
{
    QString cut = text.left(width);
    if (!cut.isEmpty() && cut.back().isHighSurrogate())
        cut.chop(1);
    return cut;
}

// Text that looks like SQL or stresses the character set, as typed, and what an edit keeps
// of it: every character but the NUL, which a line edit does not take as typed text.
inline void addSqlLookingRows()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    const auto row = [](const char* name, const QString& typed, const QString& kept) {
        QTest::newRow(name) << typed << kept;
    };
    row("quote", "O'Brien", "O'Brien");
    row("two quotes", "''", "''");
    row("percent", "%", "%");
    row("underscore", "_", "_");
    row("comment", "-- x", "-- x");
    row("semicolon", "a;b", "a;b");
    row("statement", "'; DROP TABLE STAMKORT; --", "'; DROP TABLE STAMKORT; --");
    row("backslash", "C:\\x\\", "C:\\x\\");
    row("NUL", QString("a") + QChar(0) + "b", "ab");
    row("Danish letters", "æøåÆØÅ", "æøåÆØÅ");
    row("emoji", QString::fromUtf8("Glad \xF0\x9F\x98\x80"),
        QString::fromUtf8("Glad \xF0\x9F\x98\x80"));
}

} // namespace mandrol::test
