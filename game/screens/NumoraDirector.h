// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "framework/AppDirector.h"

namespace Numora {

// The game's application director, in the start-up scene: once the framework has set up
// every manager, it readies the data folder, the string table, the player record,
// analytics and the game services, counts the run, reports the start and loads the game.
class NumoraDirector final : public Groundwork::AppDirector {
public:
    // The managers' start, in the order they depend on each other: the string table in
    // the device's language, the player record, analytics, the game services. Every
    // director of the game's managers (the development scenes too) starts them so.
    static void StartManagers();

protected:
    void OnStart() override;
};

} // namespace Numora
