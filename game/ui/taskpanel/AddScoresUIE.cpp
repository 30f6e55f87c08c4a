// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/taskpanel/AddScoresUIE.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

#include <stdexcept>

namespace Numora::UIElements::TaskPanel {

void AddScoresUIE::ShowScores(int _scores)
{
    const std::string number = std::to_string(_scores);
    scoresText->SetContent(_scores > 0 ? STR_PLUS_SIGN + number : number);
    scoresText->SetColor(_scores > 0 ? plusColor : minusColor);
    scoresText->SetColorRole(_scores > 0 ? Engine::ColorRole::TEXT : Engine::ColorRole::ALERT);
    scoresAnimator->SetTrigger(TRIGGER_SHOW);
}

void AddScoresUIE::ApplyProfile(const Colors::ColorsTheme& _profile)
{
    plusColor = _profile.ColorOf(Colors::ColoredType::TEXT);
    minusColor = _profile.ColorOf(Colors::ColoredType::RED_TEXT);
}

Engine::AnimatorController AddScoresUIE::BuildController(const std::string& _textPath)
{
    using Engine::AnimatedProperty;
    using Engine::Vector2;
    Engine::AnimationClip idle(STATE_IDLE);
    idle.Set(_textPath, AnimatedProperty::Alpha, Engine::AnimationValue::Of(0.0f));

    Engine::AnimationClip show(STATE_SHOW);
    auto& alpha = show.Curve(_textPath, AnimatedProperty::Alpha);
    alpha.AddKey(0.0f, Engine::AnimationValue::Of(0.0f));
    alpha.AddKey(0.12f, Engine::AnimationValue::Of(1.0f), Engine::Ease::EaseOut);
    alpha.AddKey(0.55f, Engine::AnimationValue::Of(1.0f));
    alpha.AddKey(FLASH_DURATION, Engine::AnimationValue::Of(0.0f), Engine::Ease::EaseIn);
    show.Tween(_textPath, AnimatedProperty::Scale, Vector2{0.6f, 0.6f}, Vector2{1.0f, 1.0f}, 0.25f,
               Engine::Ease::EaseOutBack);
    show.Tween(_textPath, AnimatedProperty::Offset, Vector2{0.0f, -20.0f}, Vector2{0.0f, 40.0f}, FLASH_DURATION);

    Engine::AnimatorController controller;
    controller.AddTrigger("Show");
    controller.AddState(STATE_IDLE, std::move(idle));
    controller.AddState(STATE_SHOW, std::move(show));
    controller.SetDefaultState(STATE_IDLE);
    controller.AddAnyStateTransition(STATE_SHOW).If("Show").CanTransitionToSelf(true);
    controller.AddTransition(STATE_SHOW, STATE_IDLE).ExitTime(1.0f);
    controller.Validate();
    return controller;
}

} // namespace Numora::UIElements::TaskPanel
