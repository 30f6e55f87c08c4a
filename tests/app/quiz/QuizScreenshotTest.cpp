// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of a running task and of the result popup in both themes, for a look by eye.
#include "../kit/ModeGame.h"

#include <gtest/gtest.h>

#include <string>

namespace Numora::App::Testing {
namespace {

TEST(QuizScreenshots, ARunningTaskAndTheResultPopupInBothThemes)
{
    ModeGame game(ModeGame::QUIZ, 99);
    for (bool dark : {true, false}) {
        const std::string theme = dark ? "dark" : "light";
        game.UseTheme(dark);
        for (int task = 0; task < 5; ++task) {
            game.AnswerRight();
        }
        game.Advance(1.3);
        const auto task = game.Screenshot("quiz-task-" + theme);
        game.AnswerWrong();
        game.Advance(0.5);
        const auto failed = game.Screenshot("quiz-failed-" + theme);
        game.TapHandler("NextUIE.OnBtnPressed");
        game.Advance(0.5);
        const auto result = game.Screenshot("quiz-result-" + theme);
        // The page of the game's theme at the corner, and the popup's shade over it.
        ExpectPageAtCorner(task, dark);
        ExpectPageAtCorner(failed, dark);
        ExpectPageAtCorner(result, dark, true);
        EXPECT_EQ(game.Theme().ColorTheme(), dark ? Colors::ColorThemeType::DARK : Colors::ColorThemeType::LIGHT);
        game.TapHandler("ResultPopup.OnRestartPressed");
        game.Advance(0.5);
    }
}

} // namespace
} // namespace Numora::App::Testing
