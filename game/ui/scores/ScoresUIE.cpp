// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/sound/SoundCues.h"
#include "game/ui/scores/ScoresUIE.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/localization/Localization.h"
#include "framework/localization/LocalizationItem.h"
#include "game/ResLocaleKeys.h"
#include "game/data/StatsData.h"
#include "game/ui/scores/ScoresEventRouter.h"

#include <cstdlib>
#include <stdexcept>

namespace Numora::UIElements::Scores {

void ScoresUIE::OnEnable()
{
    UIElement::OnEnable();
    auto* router = scoresAnimator->GetBehaviour<ScoresEventRouter>();
    if (router == nullptr) {
        throw std::logic_error("The animator of ScoresUIE '" + Object().Path() + "' needs a ScoresEventRouter");
    }
    router->SetUpStateAction([this] { OnAnimatorUpState(); });
}

void ScoresUIE::SetStatsData(Data::StatsData& _statsData)
{
    statsData = &_statsData;
    TriggerChanges();
}

void ScoresUIE::TriggerChanges()
{
    if (statsData == nullptr) {
        throw std::logic_error("ScoresUIE on '" + Object().Path() + "' needs a record before a refresh");
    }
    scoresAnimator->SetTrigger(TRIGGER_CHANGED);
    SetDisplayedValue(statsData->Scores());
    const bool wasBeating = bestTipObj->IsActiveSelf();
    const bool isBeatingBest = IsBeatingBest(statsData->Scores(), statsData->BestScores());
    if (isBeatingBest) {
        RefreshTipCaption(statsData->Scores());
    }
    bestTipObj->SetActive(isBeatingBest);
    // A new low comes with a miss, whose own sound says enough: no fanfare for it.
    const bool isNewLow = statsData->Scores() < 0;
    if (isBeatingBest && !wasBeating && playsBestCue && !isNewLow) {
        Sound::SoundCues::Play(Sound::SoundCues::NEW_BEST);
    }
}

void ScoresUIE::RefreshTipCaption(int _scores)
{
    if (!tipCaption.IsSet()) {
        return;
    }
    // A total below zero that beats the anti-record is the player's lowest yet, not a best.
    const char* key = _scores < 0 ? ResLocaleKeys::GameScores_LowTip : ResLocaleKeys::GameScores_BestTip;
    if (tipCaption->TextKey() != key) {
        tipCaption->SetTextKey(key);
        tipCaption->SetValue(textSource != nullptr ? textSource(key) : Groundwork::Managers::Localization::String(key));
    }
}

bool ScoresUIE::IsBeatingBest(int _scores, int _bestScores)
{
    return std::abs(static_cast<long long>(_bestScores)) < std::abs(static_cast<long long>(_scores));
}

void ScoresUIE::SetDisplayedValue(int _value)
{
    displayedValue = _value;
    if (scoresText.IsSet()) {
        scoresText->SetContent(std::to_string(_value));
    }
}

// The number is already written by TriggerChanges; the hook is there for a counter that
// wants to act when the pulse peaks.
void ScoresUIE::OnAnimatorUpState() {}

Engine::AnimatorController ScoresUIE::BuildController(const std::string& _textPath)
{
    using Engine::AnimatedProperty;
    using Engine::AnimationValue;
    Engine::AnimationClip idle(STATE_IDLE);
    idle.Set(_textPath, AnimatedProperty::Scale, AnimationValue::Of(Engine::Vector2{1.0f, 1.0f}));

    Engine::AnimationClip changed(STATE_CHANGED);
    auto& scale = changed.Curve(_textPath, AnimatedProperty::Scale);
    scale.AddKey(0.0f, AnimationValue::Of(Engine::Vector2{1.0f, 1.0f}));
    scale.AddKey(CHANGED_DURATION * 0.4f, AnimationValue::Of(Engine::Vector2{1.16f, 1.16f}), Engine::Ease::EaseOut);
    scale.AddKey(CHANGED_DURATION, AnimationValue::Of(Engine::Vector2{1.0f, 1.0f}), Engine::Ease::EaseInOut);

    Engine::AnimatorController controller;
    controller.AddTrigger("Changed");
    controller.AddState(STATE_IDLE, std::move(idle));
    controller.AddState(STATE_CHANGED, std::move(changed)).AddBehaviour<ScoresEventRouter>();
    controller.SetDefaultState(STATE_IDLE);
    controller.AddAnyStateTransition(STATE_CHANGED).If("Changed").CanTransitionToSelf(true);
    controller.AddTransition(STATE_CHANGED, STATE_IDLE).ExitTime(1.0f);
    controller.Validate();
    return controller;
}

} // namespace Numora::UIElements::Scores
