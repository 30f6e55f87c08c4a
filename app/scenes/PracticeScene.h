#pragma once
#include "engine/core/Scene.h"
#include "framework/AppDirector.h"
#include "framework/SceneDirector.h"
#include "framework/ScreenController.h"
#include "game/colors/ColorsMeta.h"

#include <optional>

namespace Numora::UIControllers::Practice {
class PracticeUIC;
}

namespace Numora::App {

// The development scene "practice": a Practice game started at once, playable in the
// window and through the driver until the game screen exists.
//
// PracticeSceneDirector is its application director: it carries the managers Practice
// needs and runs the part of the game's start-up they rely on (data folder, string table
// of the device language, player record, analytics, game services). Like the game's, it
// saves the player record when the application pauses or quits, so the settings chosen
// here are there at the next start.
class PracticeSceneDirector : public Groundwork::AppDirector {
protected:
    void OnStart() override;
};

// The one screen of the scene: the Practice area over the themed background. Back (key
// or button) goes to Practice, which ends the game; the next one starts at once. Tab
// switches the colour theme (this scene only; the game does it from its menu).
class PracticeScreen : public Groundwork::ScreenController {
public:
    void SetPracticeUIC(UIControllers::Practice::PracticeUIC* _practiceUIC) { practiceUIC = _practiceUIC; }
    void Show() override;
    void OnUserBackPressed() override;
    // Bound to the on-screen back button.
    void OnUIBackPressed();
    // Bound to Practice's back event.
    void OnEndGameEvent();

protected:
    void OnFrame() override;

private:
    void ApplyColorProfile();
    void StartPractice();
    UIControllers::Practice::PracticeUIC& Practice() const;

    UIControllers::Practice::PracticeUIC* practiceUIC = nullptr;
    std::optional<Colors::ColorsMeta> colorsMeta;
};

// Registers the scene's screen and shows it.
class PracticeScreensDirector : public Groundwork::SceneDirector {
protected:
    void OnStart() override;
};

void BuildPracticeScene(Engine::Scene& _scene);

} // namespace Numora::App
