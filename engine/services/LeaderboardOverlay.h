#pragma once
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class Runtime;

// The game services' own leaderboard screen, as the desktop shows it: a card over the
// game listing each board with the player's best entry and how many were reported. A
// tap outside the card, its Close button or the back key closes it; the back key it
// takes never reaches the game under it. It lives on a root of its own, kept across
// scene loads, with a canvas above the game's.
class LeaderboardOverlay : public Component {
public:
    static constexpr const char* OBJECT_NAME = "LeaderboardOverlay";
    static constexpr int SORT_ORDER = 900;

    struct Board {
        std::string title;
        std::optional<std::int64_t> best;
        int entries = 0;
    };
    struct Texts {
        std::string title = "Leaderboards";
        std::string entries = "entries";
        std::string close = "Close";
    };

    // Builds and shows the overlay; one already showing is replaced.
    static LeaderboardOverlay& Show(Runtime& _runtime, const Texts& _texts, const std::vector<Board>& _boards);
    static bool IsShowing(Runtime& _runtime);

    void Close();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Subscription backHook;
};

} // namespace Engine
