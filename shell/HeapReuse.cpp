#include "shell/HeapReuse.h"

#include <malloc.h>

namespace mandrol
{

namespace
{

constexpr int LargestFromHeap = 32 * 1024 * 1024; // the C library's own upper limit
constexpr int KeptWhenFreed = 32 * 1024 * 1024;

} // namespace

void HeapReuse::settle()
{
    mallopt(M_MMAP_THRESHOLD, LargestFromHeap);
    mallopt(M_TRIM_THRESHOLD, KeptWhenFreed);
}

} // namespace mandrol
