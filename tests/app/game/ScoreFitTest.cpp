// SPDX-License-Identifier: GPL-3.0-or-later
// Scores of six digits and a sign fit the boxes they are drawn in, measured with the
// game's real font as the renderers lay them out: in the menu's card, in each mode's
// counter and in the points flash.
#include "app/GameHost.h"
#include "app/drive/DriveSession.h"
#include "tests/app/game/InProcessGame.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/sdl/SdlFonts.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCollector.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace {

using nlohmann::json;

class ScoreFitTest : public ::testing::Test, protected Numora::Testing::InProcessGame {
protected:
    ScoreFitTest()
    {
        Numora::App::AppOptions options;
        options.seed = 8;
        options.lang = "en";
        Start("score-fit", options);
        Request({{"cmd", "advance"}, {"seconds", 3}});
        // The default window.
        Request({{"cmd", "screen"}, {"width", 450}, {"height", 800}});
    }
    // Writes _score into every score text on screen and measures it as drawn.
    int CheckScores(const std::string& _screen, const std::string& _score)
    {
        SCOPED_TRACE(_screen);
        int checked = 0;
        const auto& application = host->Runtime().GetApplication();
        for (const auto& entry : Engine::CollectUi(host->Runtime().Scenes(), application.ScreenSize())) {
            auto* text = dynamic_cast<Engine::Text*>(entry.graphic);
            if (text == nullptr || !text->Object().Path().ends_with("scoresText")) {
                continue;
            }
            text->SetContent(_score);
            const Engine::DrawItem item = text->MakeDrawItem(entry.screenRect, entry.canvasScale, entry.worldScale);
            const Engine::FittedText fitted = Engine::FitDrawItem(item, fonts);
            EXPECT_EQ(fitted.lines.size(), 1u) << text->Object().Path();
            for (const auto& line : fitted.lines) {
                EXPECT_LE(line.width, item.rect.width / item.scale) << text->Object().Path();
            }
            ++checked;
        }
        return checked;
    }

    Engine::SdlFonts fonts{nullptr};
};

TEST_F(ScoreFitTest, SixDigitsAndASignFitEveryScoreBox)
{
    EXPECT_EQ(CheckScores("menu card", "-123456"), 1);
    Request({{"cmd", "tap"}, {"handler", "MainMenuUIC.OnMarathonPressed"}});
    Request({{"cmd", "advance"}, {"seconds", 1}});
    EXPECT_EQ(CheckScores("marathon", "123456"), 2);
    // Back before any answer leaves at once.
    Request({{"cmd", "key"}, {"key", "back"}});
    Request({{"cmd", "advance"}, {"seconds", 1}});
    Request({{"cmd", "tap"}, {"handler", "MainMenuUIC.OnQuizPressed"}});
    Request({{"cmd", "advance"}, {"seconds", 1}});
    // The counter, and the points flash above the task.
    EXPECT_EQ(CheckScores("quiz", "+123456"), 2);
}

} // namespace
