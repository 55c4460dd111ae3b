#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// A property a fuzz target checks on every input. A broken one aborts, so libFuzzer keeps the
// input as a crash and the corpus replay fails on it.
#define FUZZ_CHECK(condition)                                                                          \
    do {                                                                                               \
        if (!(condition)) {                                                                            \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                              \
        }                                                                                              \
    } while (0)

// A folder of this process's own under the temporary folder (TMPDIR: point it at a memory file
// system for speed), ending in "/" and removed at exit.
std::string scratchFolder();
