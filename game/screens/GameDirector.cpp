// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/screens/GameDirector.h"

#include "game/screens/GameController.h"

namespace Numora::Directors {

// Runs the base director's start first, then makes the game controller current and shows it.
void GameDirector::OnStart()
{
    SceneDirector::OnStart();
    SetCurrentController<Screens::GameController>().Show();
}

} // namespace Numora::Directors
