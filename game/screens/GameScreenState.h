// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Numora::Screens {

// The two states of the game screen; the values are those of the animator's "State".
enum class GameScreenState : int {
    MENU = 0,
    GAME = 1,
};

} // namespace Numora::Screens
