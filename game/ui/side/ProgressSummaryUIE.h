// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/history/HistoryReport.h"
#include "game/screens/UIElement.h"

namespace Engine {
class SceneObject;
class Text;
} // namespace Engine

namespace Numora::UIElements::Side {

// The short Progress summary beside the menu of a wide window: the answers and the share
// of right ones in the last 7 days and in all time, as the Progress screen counts them,
// or its empty state. Read-only: it shows a report it is handed.
class ProgressSummaryUIE : public UIElement {
public:
    struct Parts {
        Engine::SceneObject* figures = nullptr; // the week's and all time's lines
        Engine::Text* week = nullptr;
        Engine::Text* allTime = nullptr;
        Engine::SceneObject* empty = nullptr;
    };
    void SetParts(const Parts& _parts) { parts = _parts; }

    void Show(const History::ProgressReport& _report);
    // "answers: 120 · right: 85%" for the kinds of one period.
    static std::string Line(const std::vector<History::KindStats>& _kinds);

private:
    Parts parts;
};

} // namespace Numora::UIElements::Side
