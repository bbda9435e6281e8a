/*
 * Steers glibc's malloc by a count of running jobs: the first to start raises the trim threshold,
 * the last to end lowers it, and those in between change nothing.
 */
#include "data/HeapReuse.h"

#include <atomic>
#include <malloc.h>

namespace mandrol
{

namespace
{

constexpr int LargestFromHeap = 32 * 1024 * 1024; // the C library's own upper limit
constexpr int KeptBetweenJobs = 32 * 1024 * 1024;
constexpr int KeptDuringJob = 1024 * 1024 * 1024;

std::atomic<int> jobsRunning{0};

} // namespace

void HeapReuse::settle()
{
    mallopt(M_MMAP_THRESHOLD, LargestFromHeap);
    mallopt(M_TRIM_THRESHOLD, KeptBetweenJobs);
}

HeapReuse::DuringJob::DuringJob()
{
    if (jobsRunning.fetch_add(1) == 0)
        mallopt(M_TRIM_THRESHOLD, KeptDuringJob);
}

HeapReuse::DuringJob::~DuringJob()
{
    if (jobsRunning.fetch_sub(1) != 1)
        return;
    mallopt(M_TRIM_THRESHOLD, KeptBetweenJobs);
    // The lower threshold acts on later frees, so memory already unused is handed back here.
    malloc_trim(0);
}

} // namespace mandrol
