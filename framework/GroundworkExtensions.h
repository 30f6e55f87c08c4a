// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Random.h"

#include <stdexcept>

namespace Groundwork {

class GroundworkExtensions {
public:
    // One element at an index drawn from [0, size). The list must not be empty.
    template <class List>
    static const auto& GetRandom(const List& _list)
    {
        if (std::size(_list) == 0) {
            throw std::invalid_argument("GetRandom needs a non-empty list");
        }
        return _list[static_cast<std::size_t>(Engine::Random::RangeOf(0, static_cast<int>(std::size(_list))))];
    }
};

} // namespace Groundwork
