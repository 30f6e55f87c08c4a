#pragma once
#include "engine/core/Scene.h"
#include "framework/AppDirector.h"
#include "framework/SceneDirector.h"
#include "framework/ScreenController.h"
#include "game/colors/ColorsMeta.h"

#include <optional>

namespace Numora::UIControllers::Quiz {
class QuizUIC;
}

namespace Numora::App {

// The development scene "quiz": a Quiz started at once, playable in the window and
// through the driver until the game screen exists.
//
// QuizSceneDirector is its application director: it carries the managers the Quiz needs
// and runs the part of the game's start-up they rely on (data folder, string table of the
// device language, player record, analytics, game services).
class QuizSceneDirector : public Groundwork::AppDirector {
protected:
    void OnStart() override;
};

// The one screen of the scene: the Quiz area over the themed background. Back goes to the
// quiz; a finished game starts the next one at once, and back presses are dropped until
// the result popup has hidden (as the game screen drops them during its transition). Tab
// switches the colour theme (this scene only; the game does it from its menu).
class QuizScreen : public Groundwork::ScreenController {
public:
    void SetQuizUIC(UIControllers::Quiz::QuizUIC* _quizUIC) { quizUIC = _quizUIC; }
    void Show() override;
    void OnUserBackPressed() override;
    // Bound to the on-screen back button.
    void OnUIBackPressed();
    // Bound to the quiz's close event.
    void OnEndGameEvent();

protected:
    void OnFrame() override;

private:
    void ApplyColorProfile();
    void StartQuiz();
    UIControllers::Quiz::QuizUIC& Quiz() const;

    UIControllers::Quiz::QuizUIC* quizUIC = nullptr;
    std::optional<Colors::ColorsMeta> colorsMeta;
    bool isInTransition = false;
};

// Registers the scene's screen and shows it.
class QuizScreensDirector : public Groundwork::SceneDirector {
protected:
    void OnStart() override;
};

void BuildQuizScene(Engine::Scene& _scene);

} // namespace Numora::App
