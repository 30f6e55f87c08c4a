// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/SceneRef.h"
#include "framework/SimpleEvent.h"
#include "game/learning/FactSet.h"
#include "game/screens/BasePopup.h"
#include "game/ui/training/TrainingSets.h"

#include <array>
#include <optional>
#include <string>

namespace Engine {
class SceneObject;
class Text;
} // namespace Engine

namespace Numora::UIControllers::Training {

class TrainingFocus;

// The card, opened from Training's end card, where the player picks what the next sessions
// train: the path (its current stage, the default), one of the saved sets, or a new set made
// of × tables chosen by toggles and a + and a - range ("within 10, 20 or 100"). Save and
// train keeps the new set at the front of the saved ones (TrainingSets.h) and trains it.
// Check my level goes back to the path through a placement (TrainingPlacement.h).
// A chosen entry reads "✓" in its caption, so the choice shows without colour. Cancel (or a
// back press) leaves the end card as it was; a tap outside the card does nothing.
class TrainingSetPicker : public BasePopup {
public:
    static constexpr int TABLES = 10;       // toggles for × by 1 to 10
    static constexpr std::array<int, 4> WITHIN = {0, 10, 20, 100}; // 0: no range
    static constexpr const char* MARK = " ✓";

    // The choice made: true when the focus changed and a new session should start.
    class ResultEvent : public Groundwork::TypedEvent<bool> {};

    struct Parts {
        Engine::Text* path = nullptr;
        std::array<Engine::SceneObject*, TrainingSets::MAX_SETS> savedButtons{};
        std::array<Engine::Text*, TrainingSets::MAX_SETS> saved{};
        std::array<Engine::Text*, TABLES> tables{};
        Engine::Text* add = nullptr;
        Engine::Text* sub = nullptr;
        Engine::Text* draft = nullptr;
    };
    void SetParts(const Parts& _parts, std::string (*_text)(const std::string& _key));
    void SetFocus(TrainingFocus& _focus) { focus = &_focus; }
    ResultEvent& GetResultEvent() { return resultEvent; }

    // Reads the saved sets and opens with an empty new set.
    void Show() override;

    void OnPathPressed();
    // The path, starting with a placement check from the stage reached.
    void OnPlacementPressed();
    void OnSavedPressed(std::size_t _index);
    void OnTablePressed(int _table);
    // Step through WITHIN.
    void OnAddPressed();
    void OnSubPressed();
    void OnSaveTrainPressed();
    void OnCancelPressed();
    void OnBackPressed();
    void OnRaycastBlockPressed() override {}

    // The new set as the toggles make it; nothing while none is on.
    std::optional<Learning::FactSet> Draft() const;
    const TrainingSets& Saved() const { return saved; }

private:
    void Refresh();
    void Close(const char* _event, bool _chosen);

    Parts parts;
    std::string (*text)(const std::string& _key) = nullptr;
    TrainingFocus* focus = nullptr;
    TrainingSets saved;
    std::array<bool, TABLES> tableOn{};
    std::size_t addWithin = 0; // index into WITHIN
    std::size_t subWithin = 0;
    ResultEvent resultEvent;
};

} // namespace Numora::UIControllers::Training
