// SPDX-License-Identifier: GPL-3.0-or-later
// Quiz, Practice and Marathon send, for one seeded run from the menu, the events they sent
// before Training joined them: a fourth mode changes no event of the other three.
#include "../kit/DriveClient.h"
#include "../kit/ModeGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Numora::App::Testing {
namespace {

TEST(ModeEventsUnchangedTest, ASeededRunOfTheThreeModesSendsTheSameEvents)
{
    const std::filesystem::path dataDir = MakeTempDir("numora-mode-events");
    std::vector<std::string> lines;
    {
        DriveClient drive({"--seed", "42", "--data-dir", dataDir.string(), "--lang", "en"});
        // Taps that land on nothing (Next while none is shown) are refused, as a finger's would be.
        auto advance = [&drive](double _seconds) { drive.Request({{"cmd", "advance"}, {"seconds", _seconds}}); };
        drive.Request({{"cmd", "frames"}, {"n", 1}});
        advance(1.0);
        const std::string areas = "Canvas/GameController/SafeZone/";
        for (const auto& [mode, area] : {std::pair{"Quiz", "quizUIC"}, std::pair{"Practice", "practiceUIC"},
                                         std::pair{"Marathon", "marathonUIC"}}) {
            drive.Request({{"cmd", "tap"}, {"handler", std::string("MainMenuUIC.On") + mode + "Pressed"}});
            advance(1.0);
            for (int i = 0; i < 12; ++i) {
                drive.Request({{"cmd", "tap"}, {"path", areas + area + "/taskPanel/buttons/" + std::to_string(i % 4)}});
                advance(0.7);
                drive.Request({{"cmd", "tap"}, {"path", areas + area + "/taskPanel/nextUIE/NextBtn"}});
                advance(0.7);
            }
            if (std::string(mode) == "Quiz") {
                drive.Request({{"cmd", "tap"}, {"handler", "ResultPopup.OnEndPressed"}});
            } else {
                drive.Request({{"cmd", "key"}, {"key", "back"}});
            }
            advance(1.5);
        }
        lines = Described(drive.Events());
        drive.Request({{"cmd", "quit"}});
    }
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);

    // The start event's theme follows the wall clock's minute on a fresh folder: left out.
    ASSERT_FALSE(lines.empty());
    lines.erase(lines.begin());
    const std::vector<std::string> expected = {
        R"(MN_Show)",
        R"(MN_B_Quiz)",
        R"(QZ_Show)",
        R"(QZ_EV_FirstMove)",
        R"(QZ_B_Ok)",
        R"(QZ_EV_Result {"Level":1,"Result":0})",
        R"(QZ_RS_Show {"HasRevive":"False","Level":1,"Result":0})",
        R"(QZ_RS_B_Restart)",
        R"(QZ_EV_FirstMove)",
        R"(QZ_B_Ok)",
        R"(QZ_EV_Result {"Level":1,"Result":30})",
        R"(QZ_RS_Show {"HasRevive":"True","Level":1,"Result":30})",
        R"(GPG_EV_SignIn {"Result":"True"})",
        R"(QZ_RS_B_End)",
        R"(MN_Show)",
        R"(MN_B_Practice)",
        R"(PRCTC_Show)",
        R"(PRCTC_EV_FirstMove)",
        R"(PRCTC_B_Ok)",
        R"(PRCTC_B_Ok)",
        R"(PRCTC_B_Ok)",
        R"(PRCTC_B_Ok)",
        R"(PRCTC_B_Ok)",
        R"(PRCTC_B_Ok)",
        R"(PRCTC_B_Ok)",
        R"(PRCTC_B_Ok)",
        R"(PRCTC_B_SysBack)",
        R"(PRCTC_EV_BackResult {"Result":-40})",
        R"(MN_Show)",
        R"(MN_B_Marathon)",
        R"(MRTHN_Show)",
        R"(MRTHN_EV_FirstMove)",
        R"(MRTHN_B_Ok)",
        R"(MRTHN_B_Ok)",
        R"(MRTHN_B_Ok)",
        R"(MRTHN_B_Ok)",
        R"(MRTHN_B_Ok)",
        R"(MRTHN_B_Ok)",
        R"(MRTHN_B_Ok)",
        R"(MRTHN_B_Ok)",
        R"(MRTHN_B_Ok)",
        R"(MRTHN_B_SysBack)",
        R"(MRTHN_EV_Result {"Level":4,"Result":0})",
        R"(MN_Show)",
    };
    EXPECT_EQ(lines, expected);
}

} // namespace
} // namespace Numora::App::Testing
