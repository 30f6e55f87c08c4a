// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Stamps.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Engine {

namespace {

bool StampsWanted()
{
    static const bool wanted = [] {
        const char* value = std::getenv("NUMORA_STAMPS");
        return value != nullptr && std::strcmp(value, "1") == 0;
    }();
    return wanted;
}

} // namespace

void Stamp(const char* _name)
{
    if (!StampsWanted()) {
        return;
    }
    // The monotonic clock itself, not steady_clock's unspecified epoch: the bench compares
    // it with the time it took just before starting the process.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const double ms = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
    std::fprintf(stderr, "numora-stamp %s %.3f\n", _name, ms);
}

} // namespace Engine
