// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "framework/SimpleEvent.h"
#include "game/history/HistoryReport.h"
#include "game/screens/UIController.h"

#include <array>
#include <optional>

namespace Engine {
class SceneObject;
class Text;
} // namespace Engine

namespace Numora::UIControllers::Progress {

// The progress screen over the menu: what the history says per operation and level for
// the last 7 days and for all time, answers and accuracy of the last 30 days, the median
// response time per operation and level, and the weakest operation and level with a
// button that opens Practice set to it. The report is read when the screen opens; a new
// player sees a friendly empty state, and with recording off the screen says so.
class ProgressUIC final : public UIController {
public:
    static constexpr int KINDS = 12; // operations × levels
    static constexpr int DAYS = History::ProgressReport::CHART_DAYS;

    // One row of the table: answers, accuracy and median for the week, then for all time.
    struct Row {
        Engine::Text* label = nullptr;
        std::array<Engine::Text*, 6> cells{};
    };
    struct Parts {
        Engine::SceneObject* content = nullptr;
        Engine::SceneObject* emptyState = nullptr;
        Engine::Text* notice = nullptr;
        std::array<Row, KINDS> rows{};
        Engine::SceneObject* dailyChart = nullptr;
        Engine::Text* dailyMax = nullptr;
        Engine::SceneObject* medianChart = nullptr;
        std::array<Engine::Text*, KINDS> medianValues{};
        Engine::Text* advice = nullptr;
        Engine::SceneObject* practiseButton = nullptr;
    };
    // Scene configuration.
    void SetParts(const Parts& _parts) { parts = _parts; }
    Groundwork::SimpleEvent& GetPractiseEvent() { return practiseEvent; }

    // Reads the history and shows the screen.
    void Show();
    void Hide();
    bool IsShown() const { return IsActive(); }
    // The report on screen; none before the first Show.
    const std::optional<History::ProgressReport>& Report() const { return report; }

    // Bound in the scene.
    void OnBackPressed();
    // Sets Practice to the advice, closes the screen and asks for Practice.
    void OnPractisePressed();

private:
    void Fill(const History::ProgressReport& _report, bool _isRecording);
    void FillTable(const History::ProgressReport& _report);
    void FillCharts(const History::ProgressReport& _report);
    void FillAdvice(const History::ProgressReport& _report);
    const Parts& Require() const;

    Parts parts;
    Groundwork::SimpleEvent practiseEvent;
    std::optional<History::ProgressReport> report;
};

} // namespace Numora::UIControllers::Progress
