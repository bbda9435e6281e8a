#pragma once

namespace mandrol
{

// With TZ unset the C library looks at /etc/localtime again for every date it converts, which
// made reading thousands of dates slow. Naming the same file in TZ makes it read it once; the
// zone, and so every date shown, stays the same. A TZ set by the user is left alone.
class TimeZone
{
public:
    static void settle();
};

} // namespace mandrol
