// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/history/HistoryRecords.h"
#include "game/screens/UIElement.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {
class Text;
} // namespace Engine

namespace Numora::UIElements::Side {

// The strip of this game's answers beside the column of a wide window: each answer as ✓
// or ✗ with its time, newest last (the latest CELLS of them), above it the game's score
// and the best to beat. It shows what the task panel's history reports; it keeps no
// record of its own beyond the game on screen.
class AnswerStripUIE : public UIElement {
public:
    static constexpr std::size_t CELLS = 32;

    struct Entry {
        History::Outcome outcome = History::Outcome::CORRECT;
        std::int64_t responseMs = 0;
    };
    struct Parts {
        std::vector<Engine::Text*> cells; // CELLS, in reading order
        Engine::Text* score = nullptr;
        Engine::Text* best = nullptr;
    };
    // Shows the answers so far at once (the strip may be built in the middle of a game).
    void SetParts(const Parts& _parts)
    {
        parts = _parts;
        Refresh();
    }

    void Clear();
    void Add(History::Outcome _outcome, std::int64_t _responseMs);
    // The score line and the best to beat; none hides the line (Training keeps no score).
    void ShowScore(std::optional<std::int32_t> _score, std::optional<std::int32_t> _best);
    const std::vector<Entry>& Entries() const { return entries; }

    // "✓ 1.8 s", "✗ 10.0 s" in the current language.
    static std::string CellText(const Entry& _entry);

private:
    void Refresh();

    Parts parts;
    std::vector<Entry> entries;
};

} // namespace Numora::UIElements::Side
