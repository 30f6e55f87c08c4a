// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

namespace Engine {

// What a behaviour learns about the state its animator has just entered (or is in).
struct AnimatorStateInfo {
    std::string name;
    // Animator::StringToHash(name); states are matched by this, as parameters are.
    int nameHash = 0;
    // Seconds of one pass of the state's clip (0 for a state without a clip).
    float length = 0.0f;
    // Time in the state divided by length; passes 1 when a clip has played once.
    float normalizedTime = 0.0f;
    bool isLooping = false;

    bool IsName(const std::string& _name) const { return name == _name; }
};

} // namespace Engine
