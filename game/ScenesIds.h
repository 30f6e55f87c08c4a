// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Numora {

// Names of the scenes the game loads.
struct ScenesIds {
    static constexpr const char* GAME = "Game";
};

} // namespace Numora
