// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Groundwork {

// Small random helpers over the engine's random source.
class HelperUtils {
public:
    // A draw from [0, 2): true exactly when it is 0.
    static bool RandBool();
};

} // namespace Groundwork
