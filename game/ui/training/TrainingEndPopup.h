// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/SceneRef.h"
#include "framework/SimpleEvent.h"
#include "game/screens/BasePopup.h"
#include "game/ui/training/TrainingSummary.h"

#include <string>

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace Numora::UIControllers::Training {

// The card at the end of a Training session: what moved (right answers, facts mastered,
// facts due tomorrow, the stage's progress bar with its share in figures, the days in a
// row) and a choice of Again, Sets (the set picker, over this card) or End. Training has no best score and no leaderboard, so
// nothing is committed here. A tap outside the card does nothing; a back press is End.
class TrainingEndPopup : public BasePopup {
public:
    enum class Result { AGAIN, END, SETS };
    class ResultEvent : public Groundwork::TypedEvent<Result> {};

    struct Parts {
        Engine::Text* right = nullptr;
        Engine::Text* mastered = nullptr;
        Engine::Text* due = nullptr;
        Engine::Text* stage = nullptr;
        Engine::Text* streak = nullptr;
        // The filled part of the stage bar, stretched across its share of the bar.
        Engine::RectTransform* barFill = nullptr;
    };
    void SetParts(const Parts& _parts);
    ResultEvent& GetResultEvent() { return resultEvent; }

    // _text reads a line of the string table.
    void Show(const TrainingSummary& _summary, std::string (*_text)(const std::string& _key));
    using BasePopup::Show;

    void OnAgainPressed();
    void OnEndPressed();
    // Opens the set picker over the card, which stays.
    void OnSetsPressed();
    void OnBackPressed();
    void OnRaycastBlockPressed() override {}

private:
    void Choose(const char* _event, Result _result);

    Engine::SceneRef<Engine::Text> right{*this, "its right-answers line"};
    Engine::SceneRef<Engine::Text> mastered{*this, "its mastered line"};
    Engine::SceneRef<Engine::Text> due{*this, "its due-tomorrow line"};
    Engine::SceneRef<Engine::Text> stage{*this, "its stage line"};
    Engine::SceneRef<Engine::Text> streak{*this, "its streak line"};
    Engine::SceneRef<Engine::RectTransform> barFill{*this, "its stage bar"};
    ResultEvent resultEvent;
};

} // namespace Numora::UIControllers::Training
