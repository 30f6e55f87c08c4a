#pragma once
#include "engine/core/Scene.h"
#include "framework/AppDirector.h"
#include "framework/SceneDirector.h"
#include "framework/ScreenController.h"
#include "game/colors/ColorsMeta.h"

#include <optional>

namespace Numora::UIControllers::Marathon {
class MarathonUIC;
}

namespace Numora::App {

// The development scene "marathon": a Marathon started at once, playable in the
// window and through the driver until the game screen exists.
//
// MarathonSceneDirector is its application director: it carries the managers Marathon
// needs and runs the part of the game's start-up they rely on (data folder, string table
// of the device language, player record, analytics, game services). Like the game's, it
// saves the player record when the application pauses or quits.
class MarathonSceneDirector : public Groundwork::AppDirector {
protected:
    void OnStart() override;
};

// The one screen of the scene: the Marathon area over the themed background. Back (key
// or button) goes to the marathon, which ends the run (or, while its result popup shows,
// closes it as End); the next run starts at once. Tab switches the colour theme (this
// scene only; the game does it from its menu).
class MarathonScreen : public Groundwork::ScreenController {
public:
    void SetMarathonUIC(UIControllers::Marathon::MarathonUIC* _marathonUIC) { marathonUIC = _marathonUIC; }
    void Show() override;
    void OnUserBackPressed() override;
    // Bound to the on-screen back button.
    void OnUIBackPressed();
    // Bound to Marathon's back event.
    void OnEndGameEvent();

protected:
    void OnFrame() override;

private:
    void ApplyColorProfile();
    void StartMarathon();
    UIControllers::Marathon::MarathonUIC& Marathon() const;

    UIControllers::Marathon::MarathonUIC* marathonUIC = nullptr;
    std::optional<Colors::ColorsMeta> colorsMeta;
};

// Registers the scene's screen and shows it.
class MarathonScreensDirector : public Groundwork::SceneDirector {
protected:
    void OnStart() override;
};

void BuildMarathonScene(Engine::Scene& _scene);

} // namespace Numora::App
