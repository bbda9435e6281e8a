/*
 * Collects the shot functions by name in one map and runs them in its sorted order; registering a
 * name again replaces the earlier function.
 */
#include "Shots.h"

#include <map>

namespace mandrol::gallery
{

namespace
{

std::map<QString, ShotFunction>& registry()
{
    // Created on first use, so registrations made while other source files initialise their
    // statics find it ready.
    static std::map<QString, ShotFunction> shots;
    return shots;
}

} // namespace

int registerShots(const char* name, ShotFunction shots)
{
    registry()[QString::fromLatin1(name)] = std::move(shots);
    return 0;
}

void runShots(Stage& stage, const Capture& capture)
{
    for (const auto& [name, shots] : registry())
        shots(stage, capture);
}

} // namespace mandrol::gallery
