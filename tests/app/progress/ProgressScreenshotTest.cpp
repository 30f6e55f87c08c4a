// SPDX-License-Identifier: GPL-3.0-or-later
#include "../kit/ModeGame.h"
#include "ProgressGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

namespace Numora::App::Testing {
namespace {

// The progress screen with a month of play and for a new player, in both themes and both
// languages, under screenshots/ in the test's working folder.
class ProgressScreenshotTest : public ::testing::TestWithParam<std::tuple<const char*, const char*>> {
protected:
    // The parameter is a C string, so it is wrapped in a std::string to compare characters;
    // comparing the pointers would depend on where the literals are stored.
    bool IsDark() const { return std::string(std::get<0>(GetParam())) == "dark"; }
    // Theme, hyphen, language: "dark" and "ru" give "dark-ru", so the parameter runs write to
    // different picture files.
    std::string Suffix() const { return std::string(std::get<0>(GetParam())) + "-" + std::get<1>(GetParam()); }
    // The theme is switched from the menu, so that comes before the progress screen is opened. The
    // picture must be written before its corner can be checked.
    void Shoot(ProgressGame& _game, const std::string& _name)
    {
        _game.Start({"--lang", std::get<1>(GetParam())});
        _game.UseTheme(IsDark());
        _game.OpenProgress();
        const std::filesystem::path file = ScreenshotsFolder() / (_name + "-" + Suffix() + ".png");
        _game.Client().Screenshot(file);
        ExpectPageAtCorner(file, IsDark());
        _game.Quit();
    }
};

TEST_P(ProgressScreenshotTest, WithAMonthOfPlayAndEmpty)
{
    ProgressGame played("numora-progress-shot");
    // The month goes into history.db before Shoot starts the game on the folder, so the session
    // has it from the beginning.
    played.SeedMonth();
    Shoot(played, "progress");
    ProgressGame fresh("numora-progress-empty");
    Shoot(fresh, "progress-empty");
}

INSTANTIATE_TEST_SUITE_P(ThemesAndLanguages, ProgressScreenshotTest,
                         ::testing::Combine(::testing::Values("dark", "light"), ::testing::Values("en", "ru")),
                         [](const auto& _info) {
                             // Test names may hold letters, digits and underscores but no hyphen,
                             // so this doesn't reuse Suffix().
                             return std::string(std::get<0>(_info.param)) + "_" + std::get<1>(_info.param);
                         });

} // namespace
} // namespace Numora::App::Testing
