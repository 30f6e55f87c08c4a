// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "framework/SceneDirector.h"

namespace Numora::Directors {

// The game scene's director: registers the one screen and shows it.
class GameDirector final : public Groundwork::SceneDirector {
protected:
    void OnStart() override;
};

} // namespace Numora::Directors
