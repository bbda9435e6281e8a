#pragma once

#include <optional>

namespace mandrol
{

// The toggle state of Caps Lock and Num Lock, as far as the platform can tell: read from the
// X server on X11, unknown elsewhere (Wayland, offscreen).
class KeyboardLocks
{
public:
    struct State {
        bool capsLock = false;
        bool numLock = false;
    };

    static std::optional<State> read();
};

} // namespace mandrol
