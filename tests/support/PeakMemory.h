#pragma once

#include <sys/resource.h>

// The most memory the test process has held so far, in kilobytes.
inline long PeakMemoryKb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
