/*
 * Converts a window's placement to and from the keys of one ini section, with the same key names
 * and state words on both sides so that a written placement reads back unchanged.
 */
#include "data/WindowPlacement.h"

#include "data/IniFile.h"

namespace mandrol
{

namespace
{

const QString Top = QStringLiteral("Top");
const QString Left = QStringLiteral("Venstre");
const QString Height = QStringLiteral("Højde");
const QString Width = QStringLiteral("Bredde");
const QString Maximized = QStringLiteral("Maximized");
const QString TrueText = QStringLiteral("True");
const QString FalseText = QStringLiteral("False");

} // namespace

WindowPlacement WindowPlacement::read(const IniFile& ini, const QString& section, QSize designSize)
{
    WindowPlacement placement;
    // QRect takes left before top, then width and height. With only Venstre=10 and Bredde=800
    // stored, the result is 10, 0, 800 and the design height.
    placement.geometry = QRect(ini.readInteger(section, Left, 0), ini.readInteger(section, Top, 0),
                               ini.readInteger(section, Width, designSize.width()),
                               ini.readInteger(section, Height, designSize.height()));
    // The comparison is case-sensitive, so "true" or "1" reads as not maximised.
    placement.maximized = ini.readString(section, Maximized, TrueText) == TrueText;
    return placement;
}

void WindowPlacement::write(IniFile& ini, const QString& section) const
{
    ini.writeInteger(section, Top, geometry.top());
    ini.writeInteger(section, Left, geometry.left());
    ini.writeInteger(section, Height, geometry.height());
    ini.writeInteger(section, Width, geometry.width());
    ini.writeString(section, Maximized, maximized ? TrueText : FalseText);
}

} // namespace mandrol
