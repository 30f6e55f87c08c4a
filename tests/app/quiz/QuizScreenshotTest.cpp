// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of a running task and of the result popup in both themes, for a look by eye.
#include "QuizGame.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Numora::App::Testing {
namespace {

TEST(QuizScreenshots, ARunningTaskAndTheResultPopupInBothThemes)
{
    const std::filesystem::path folder = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(folder);
    QuizGame game(99);
    for (bool dark : {true, false}) {
        const std::string theme = dark ? "dark" : "light";
        game.UseTheme(dark);
        for (int task = 0; task < 5; ++task) {
            game.AnswerRight();
        }
        game.Advance(1.3);
        const auto task = folder / ("quiz-task-" + theme + ".png");
        game.Client().Screenshot(task);
        game.AnswerWrong();
        game.Advance(0.5);
        const auto failed = folder / ("quiz-failed-" + theme + ".png");
        game.Client().Screenshot(failed);
        game.TapHandler("NextUIE.OnBtnPressed");
        game.Advance(0.5);
        const auto result = folder / ("quiz-result-" + theme + ".png");
        game.Client().Screenshot(result);
        for (const auto& file : {task, failed, result}) {
            SCOPED_TRACE(file.string());
            ASSERT_TRUE(std::filesystem::exists(file));
            EXPECT_GT(std::filesystem::file_size(file), 10000u);
        }
        // The page of the game's theme at the corner, and the popup's shade over it.
        EXPECT_TRUE(NearColor(ScreenshotPixel(task, 2, 2), PageColor(dark)));
        EXPECT_TRUE(NearColor(ScreenshotPixel(failed, 2, 2), PageColor(dark)));
        const Engine::Color shaded = ScreenshotPixel(result, 2, 2);
        const Engine::Color page = PageColor(dark);
        EXPECT_LT(shaded.r + shaded.g + shaded.b, page.r + page.g + page.b);
        EXPECT_EQ(game.Theme().ColorTheme(), dark ? Colors::ColorThemeType::DARK : Colors::ColorThemeType::LIGHT);
        game.TapHandler("ResultPopup.OnRestartPressed");
        game.Advance(0.5);
    }
}

} // namespace
} // namespace Numora::App::Testing
