// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/SceneRef.h"
#include "game/data/StatsType.h"
#include "game/screens/UIController.h"

#include <map>
#include <string>

namespace Engine {
class Animator;
class Text;
} // namespace Engine

namespace Numora::UIControllers::MainMenu {

// The menu's carousel of best scores: one mode at a time, moving on each time its
// animator passes the hidden state, starting with Quiz whenever the menu is shown.
class ScoresInfoUIC final : public UIController {
public:
    static constexpr const char* ZERO_STR = "----";

    ScoresInfoUIC();

    // Scene configuration.
    void SetParts(Engine::Animator& _scoresAnimator, Engine::Text& _scoresText, Engine::Text& _tipText);

    int DataIndex() const { return dataIndex; }

protected:
    void OnEnable() override;

private:
    void RefreshInfo();
    void IncrementIndex();
    void OnAnimHide();

    std::map<Data::StatsType, std::string> statsLocs;
    Engine::SceneRef<Engine::Animator> scoresAnimator{*this, "its score animator"};
    Engine::SceneRef<Engine::Text> scoresText{*this, "its score text"};
    Engine::SceneRef<Engine::Text> tipText{*this, "its tip text"};
    int dataIndex = 0;
};

} // namespace Numora::UIControllers::MainMenu
