/*
 * Keeps the window factories in one hash, created at first use; adding a class name again replaces
 * its entry.
 */
#include "shell/WindowRegistry.h"

#include <QHash>

namespace mandrol
{

namespace
{

QHash<QString, WindowRegistry::Entry>& entries()
{
    static QHash<QString, WindowRegistry::Entry> registered;
    return registered;
}

} // namespace

void WindowRegistry::add(const QString& windowClass, Kind kind, Factory create)
{
    entries().insert(windowClass, {kind, std::move(create)});
}

// The pointer leads into the hash itself, so it must not be kept across a later add().
const WindowRegistry::Entry* WindowRegistry::find(const QString& windowClass)
{
    const auto it = entries().constFind(windowClass);
    return it == entries().constEnd() ? nullptr : &it.value();
}

} // namespace mandrol
