#pragma once

namespace mandrol
{

// How the program's heap keeps freed memory. A long job (printing, a collection, an export, an
// import) frees and takes buffers of several megabytes over and over: the PDF writer does so for
// every page. Handed back to the system each time, they are taken anew and their memory touched
// afresh, page after page. So while a job runs, freed memory stays in the heap for the job's next
// use, and when the last job ends, everything the heap holds unused goes back to the system:
// between jobs the program holds only what it uses.
class HeapReuse
{
public:
    // Once, at start, before any thread exists.
    static void settle();

    // Held for as long as a long job runs; jobs may nest.
    class DuringJob
    {
    public:
        DuringJob();
        ~DuringJob();
        DuringJob(const DuringJob&) = delete;
        DuringJob& operator=(const DuringJob&) = delete;
    };
};

} // namespace mandrol
