// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/SceneRef.h"
#include "engine/anim/Animator.h"
#include "game/screens/UIElement.h"

#include <string>

namespace Engine {
class SceneObject;
class Text;
} // namespace Engine

namespace Groundwork {
class LocalizationItem;
}
namespace Numora::Data {
class StatsData;
}

namespace Numora::UIElements::Scores {

// The score counter of the modes and the result popups. It shows the Scores of one
// StatsData record, plays its "Changed" animation on every refresh, and shows the best
// tip while the shown score beats the stored best by absolute value (the rule by which
// GameInfo::CheckBestScores would replace it). It never changes the record, which it
// does not own. Below zero (the Practice anti-record) beating the best means a new low,
// and the tip, when it has a caption, says so instead of calling it a best.
//
// Its animator must carry a ScoresEventRouter on one of its states; enabling a counter
// whose animator has none throws.
class ScoresUIE : public UIElement {
public:
    // Whether the counter plays the new-best sound when its tip comes up (the result
    // popups' counters repeat a best the area's counter already announced).
    void SetPlaysBestCue(bool _isPlaying) { playsBestCue = _isPlaying; }
    static constexpr int TRIGGER_CHANGED = Engine::Animator::StringToHash("Changed");
    static constexpr const char* STATE_IDLE = "Idle";
    static constexpr const char* STATE_CHANGED = "Changed";
    static constexpr float CHANGED_DURATION = 0.28f;

    // Scene configuration.
    void SetScoresAnimator(Engine::Animator* _scoresAnimator) { scoresAnimator.Set(_scoresAnimator); }
    void SetScoresText(Engine::Text* _scoresText) { scoresText.Set(_scoresText); }
    void SetBestTipObj(Engine::SceneObject* _bestTipObj) { bestTipObj.Set(_bestTipObj); }
    // The tip's caption, keyed GameScores_BestTip or GameScores_LowTip by the sign of the
    // score shown; optional.
    void SetTipCaption(Groundwork::LocalizationItem* _tipCaption) { tipCaption.Set(_tipCaption); }
    // Where the tip's text comes from; the string table when none is given.
    using TextSource = std::string (*)(const std::string& _key);
    void SetTextSource(TextSource _text) { textSource = _text; }

    // Shows _statsData from now on, refreshed at once.
    void SetStatsData(Data::StatsData& _statsData);
    // Refreshes from the record already set.
    void TriggerChanges();
    int DisplayedValue() const { return displayedValue; }

    // The counter's animator: at rest, and a short pulse of the number at _textPath on
    // "Changed"; the pulse state carries the ScoresEventRouter.
    static Engine::AnimatorController BuildController(const std::string& _textPath);
    // Whether a score shows the best tip against a stored best.
    static bool IsBeatingBest(int _scores, int _bestScores);

protected:
    void OnEnable() override;

private:
    void SetDisplayedValue(int _value);
    void RefreshTipCaption(int _scores);
    void OnAnimatorUpState();

    Engine::SceneRef<Engine::Animator> scoresAnimator{*this, "its score animator"};
    Engine::SceneRef<Engine::Text> scoresText{*this, "its score text"};
    Engine::SceneRef<Engine::SceneObject> bestTipObj{*this, "its best-score tip"};
    Engine::SceneRef<Groundwork::LocalizationItem> tipCaption{*this, "its tip caption"};
    int displayedValue = 0;
    Data::StatsData* statsData = nullptr;
    TextSource textSource = nullptr;
    bool playsBestCue = true;
};

} // namespace Numora::UIElements::Scores
