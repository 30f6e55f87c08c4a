// SPDX-License-Identifier: GPL-3.0-or-later
#include "../kit/ModeGame.h"
#include "ProgressGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

namespace Numora::App::Testing {
namespace {

// The progress screen with a month of play, page by page, and for a new player, in both
// themes and both languages, under screenshots/ in the test's working folder.
class ProgressScreenshotTest : public ::testing::TestWithParam<std::tuple<const char*, const char*>> {
protected:
    bool IsDark() const { return std::string(std::get<0>(GetParam())) == "dark"; }
    std::string Suffix() const { return std::string(std::get<0>(GetParam())) + "-" + std::get<1>(GetParam()); }
    // _pages of the screen; with _small, in the small window too (the empty screen's
    // picture there is too plain to tell from an empty frame by its size).
    void Shoot(ProgressGame& _game, const std::string& _name, int _pages, bool _small)
    {
        _game.Start({"--lang", std::get<1>(GetParam())});
        _game.UseTheme(IsDark());
        _game.OpenProgress();
        // Every page in the canvas's size and in the window a 1024 x 600 display opens;
        // the first page's picture keeps the plain name.
        for (const auto& [width, height, size] : {std::tuple{1080, 1920, ""}, std::tuple{303, 540, "-small"}}) {
            if (width != 1080 && !_small) {
                continue;
            }
            _game.Client().Ok({{"cmd", "screen"}, {"width", width}, {"height", height}});
            for (int page = 1; page <= _pages; ++page) {
                const std::string which = page == 1 ? "" : "-" + std::to_string(page);
                const std::filesystem::path file = ScreenshotsFolder() / (_name + which + size + "-" + Suffix() + ".png");
                _game.Client().Screenshot(file);
                ExpectPageAtCorner(file, IsDark());
                if (page < _pages) {
                    _game.Client().TapHandler("ProgressUIC.OnNextPagePressed");
                }
            }
            for (int page = 1; page < _pages; ++page) {
                _game.Client().TapHandler("ProgressUIC.OnPreviousPagePressed");
            }
        }
        _game.Quit();
    }
};

TEST_P(ProgressScreenshotTest, WithAMonthOfPlayAndEmpty)
{
    ProgressGame played("numora-progress-shot");
    played.SeedMonth();
    Shoot(played, "progress", 3, true);
    ProgressGame fresh("numora-progress-empty");
    Shoot(fresh, "progress-empty", 1, false);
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
