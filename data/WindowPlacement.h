#pragma once

#include <QRect>
#include <QSize>
#include <QString>

namespace mandrol
{

class IniFile;

// A window's position, size and state as kept in MANDROL.ini (keys Top, Venstre, Højde, Bredde,
// Maximized of the window's own section, e.g. "Hovedmenu" or "Stamkort").
struct WindowPlacement {
    QRect geometry;
    bool maximized = true;

    // Missing keys give 0, 0, the design size and maximised; only exactly "True" maximises.
    static WindowPlacement read(const IniFile& ini, const QString& section, QSize designSize);
    void write(IniFile& ini, const QString& section) const;
};

} // namespace mandrol
