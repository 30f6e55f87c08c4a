// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Runtime;
} // namespace Engine

namespace Groundwork::Services {

// The game services' own leaderboard screen, as the desktop shows it: a card over the
// game listing each board with the player's best entry and how many were reported. A
// tap outside the card, its Close button or the back key closes it; the back key it
// takes never reaches the game under it. It lives on a root of its own, kept across
// scene loads, with a canvas above the game's.
class LeaderboardOverlay : public Engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "LeaderboardOverlay";
    static constexpr int SORT_ORDER = 900;

    struct Board {
        std::string title;
        std::optional<std::int64_t> best;
        int entries = 0;
        // How many were reported, as the line under the title says it ("3 scores sent");
        // empty: the count followed by Texts::entries.
        std::string entriesText;
    };
    struct Texts {
        std::string title = "Leaderboards";
        std::string entries = "entries";
        std::string close = "Close";
        // A board without a best entry.
        std::string noBest = "\u2014";
    };
    // The colours it is drawn in, so it can match the game under it.
    struct Look {
        Engine::Color shade{0.0f, 0.0f, 0.0f, 0.6f};
        Engine::Color card = Engine::Color::FromHex("#1E2230");
        Engine::Color row = Engine::Color::FromHex("#2A3042");
        Engine::Color ink = Engine::Color::FromHex("#F2F4F8");
        Engine::Color muted = Engine::Color::FromHex("#F2F4F8").WithAlpha(0.7f);
        Engine::Color accent = Engine::Color::FromHex("#3D8BF2");
        Engine::Color accentInk = Engine::Color::FromHex("#F2F4F8");
        // The Close button's border (none when its alpha is 0).
        Engine::Color outline{0.0f, 0.0f, 0.0f, 0.0f};
    };

    // Builds and shows the overlay; one already showing is replaced.
    static LeaderboardOverlay& Show(Engine::Runtime& _runtime, const Texts& _texts, const std::vector<Board>& _boards,
                                    const Look& _look);
    static LeaderboardOverlay& Show(Engine::Runtime& _runtime, const Texts& _texts, const std::vector<Board>& _boards)
    {
        return Show(_runtime, _texts, _boards, Look{});
    }
    static bool IsShowing(Engine::Runtime& _runtime);

    void Close();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Subscription backHook;
};

} // namespace Groundwork::Services
