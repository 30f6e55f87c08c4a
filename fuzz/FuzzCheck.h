// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdio>
#include <cstdlib>

// A property the fuzzed code must keep; a break aborts, which the fuzzer and the corpus
// replay both report as a crash with this message.
#define NUMORA_FUZZ_CHECK(condition, what)                                                  \
    do {                                                                                    \
        if (!(condition)) {                                                                 \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", what, __FILE__, __LINE__); \
            std::abort();                                                                   \
        }                                                                                   \
    } while (false)
