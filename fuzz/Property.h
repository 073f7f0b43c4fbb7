#pragma once

#include <cstdio>
#include <cstdlib>

// A property that every input must keep. A broken one aborts like a crash, so that
// libFuzzer reports the input and keeps it as the reproducer.
inline void Require(bool holds, const char *property)
{
    if (holds)
        return;
    std::fprintf(stderr, "Property broken: %s\n", property);
    std::abort();
}
