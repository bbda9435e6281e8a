#pragma once

namespace mandrol
{

// The PDF writer takes and frees buffers of several megabytes for every page it writes. By
// default the C library hands such a buffer back to the system when it is freed and takes it
// anew for the next page, touching fresh memory each time: a quarter of a long report's time.
// Kept in the program's own heap, the next page reuses it; the peak stays the same.
class HeapReuse
{
public:
    static void settle();
};

} // namespace mandrol
