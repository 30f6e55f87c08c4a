// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/SceneRef.h"
#include "engine/anim/Animator.h"
#include "engine/core/Color.h"
#include "game/colors/IColorTuner.h"
#include "game/screens/UIElement.h"

#include <string>

namespace Engine {
class Text;
}

namespace Numora::UIElements::TaskPanel {

// The flash of the points just won or lost: "+40" in the plus colour, "0" or "-20" in
// the minus colour, played by the trigger "Show" of its animator.
class AddScoresUIE : public UIElement, public Colors::IColorTuner {
public:
    static constexpr int TRIGGER_SHOW = Engine::Animator::StringToHash("Show");
    static constexpr const char* STR_PLUS_SIGN = "+";
    static constexpr const char* STATE_IDLE = "Idle";
    static constexpr const char* STATE_SHOW = "Show";
    static constexpr float FLASH_DURATION = 0.9f;

    // Scene configuration.
    void SetScoresAnimator(Engine::Animator* _scoresAnimator) { scoresAnimator.Set(_scoresAnimator); }
    void SetScoresText(Engine::Text* _scoresText) { scoresText.Set(_scoresText); }

    void ShowScores(int _scores);

    // Stores the plus and minus colours; the screen sees them at the next ShowScores.
    void ApplyProfile(const Colors::ColorsTheme& _profile) override;

    // The flash: the text at _textPath pops up, rises a little and fades away; a new
    // "Show" restarts it.
    static Engine::AnimatorController BuildController(const std::string& _textPath);

private:
    Engine::SceneRef<Engine::Animator> scoresAnimator{*this, "its score animator"};
    Engine::SceneRef<Engine::Text> scoresText{*this, "its score text"};
    Engine::Color plusColor;
    Engine::Color minusColor{1.0f, 0.36f, 0.36f, 1.0f};
};

} // namespace Numora::UIElements::TaskPanel
