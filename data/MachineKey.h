#pragma once

#include <QString>

namespace mandrol
{

// The key file (mandrol.key) beside a configuration file, with which its secrets are protected.
class MachineKey
{
public:
    // Makes the key file (and its folder) when missing; an existing key is always kept, since
    // values protected with it would be lost otherwise. True when a new key was made; throws
    // SetupError when it cannot be made.
    static bool ensureFor(const QString& configPath);
};

} // namespace mandrol
