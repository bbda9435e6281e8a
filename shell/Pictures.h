#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace mandrol
{

// The program's own pictures, compiled into the program (resources/pictures).
class Pictures
{
public:
    static QPixmap photo(); // 240 x 261: splash and login
    static QPixmap logo();  // 255 x 53: splash
    static QIcon windowIcon();
    // A toolbar picture by name: "stamkort", "klip", "kopi", "saetind", "vandret", "lodret",
    // "overlappet", "luk".
    static QIcon toolbarIcon(const QString& name);

private:
    static QString path(const QString& name);
};

} // namespace mandrol
