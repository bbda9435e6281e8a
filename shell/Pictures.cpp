#include "shell/Pictures.h"

// The resources live in a static library, so they must be registered by hand.
static void registerPictureResources()
{
    Q_INIT_RESOURCE(pictures);
}

namespace mandrol
{

QString Pictures::path(const QString& name)
{
    static const bool registered = (registerPictureResources(), true);
    Q_UNUSED(registered);
    return QStringLiteral(":/pictures/%1.png").arg(name);
}

QPixmap Pictures::photo()
{
    return QPixmap(path(QStringLiteral("photo")));
}

QPixmap Pictures::logo()
{
    return QPixmap(path(QStringLiteral("logo")));
}

QIcon Pictures::windowIcon()
{
    return QIcon(path(QStringLiteral("mandrol")));
}

QIcon Pictures::toolbarIcon(const QString& name)
{
    return QIcon(path(name));
}

} // namespace mandrol
