#pragma once

#include <QLatin1String>
#include <QObject>
#include <initializer_list>
#include <utility>

namespace mandrol
{

// Gives each part of a window its member's name as object name, as every window's parts are
// named (tests and the window gallery find them by it).
inline void nameParts(std::initializer_list<std::pair<QObject*, const char*>> parts)
{
    for (const auto& [part, name] : parts)
        part->setObjectName(QLatin1String(name));
}

} // namespace mandrol
