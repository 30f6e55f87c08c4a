// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/SceneRef.h"
#include "framework/SimpleEvent.h"
#include "game/learning/FactSet.h"
#include "game/history/HistoryReport.h"
#include "game/screens/UIController.h"

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

namespace Engine {
class SceneObject;
class Text;
} // namespace Engine

namespace Numora::UIElements::Progress {
class CardPages;
}

namespace Numora::UIControllers::Progress {

class FactMapUIE;

// The progress screen over the menu: what the history says per operation and level for
// the last 7 days and for all time, answers and accuracy of the last 30 days, the median
// response time per operation and level, and the weakest operation and level with a
// button that opens Practice set to it. The report is read when the screen opens; a new
// player sees a friendly empty state, and with recording off the screen says so. The
// cards take pages the player turns, so that their texts stay readable in a small window.
class ProgressUIC final : public UIController {
public:
    static constexpr int KINDS = 12; // operations × levels
    static constexpr int DAYS = History::ProgressReport::CHART_DAYS;

    static constexpr std::size_t CELLS = 6; // a row's cells
    // One operation and level: its label in the week's table and in all time's, and the
    // answers, accuracy and median for the week, then for all time.
    struct Row {
        std::array<Engine::Text*, 2> labels{};
        std::array<Engine::Text*, CELLS> cells{};
    };
    struct Parts {
        Engine::SceneObject* content = nullptr;
        UIElements::Progress::CardPages* pages = nullptr;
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
    // Scene configuration, once.
    void SetParts(const Parts& _parts);
    void SetFactMap(FactMapUIE& _factMap) { factMap.Set(&_factMap); }
    Groundwork::SimpleEvent& GetPractiseEvent() { return practiseEvent; }
    // Raised after a fact map cell has set Training's focus to its group.
    Groundwork::SimpleEvent& GetTrainEvent() { return trainEvent; }

    // Reads the history and shows the screen at its first page.
    void Show();
    void Hide();
    bool IsShown() const { return IsActive(); }
    // The report on screen; none before the first Show.
    const std::optional<History::ProgressReport>& Report() const { return report; }

    // Bound in the scene. A back press closes the fact map first, then the screen.
    void OnBackPressed();
    // Reads the facts of the history and opens the fact map on the current stage.
    void OnFactMapPressed();
    // Sets Practice to the advice, closes the screen and asks for Practice.
    void OnPractisePressed();
    // A fact map cell: Training's focus becomes _group, the screen closes and Training is asked for.
    void OnTrainGroup(const Learning::FactSet& _group);
    void OnNextPagePressed();
    void OnPreviousPagePressed();

private:
    void Fill(const History::ProgressReport& _report, bool _isRecording);
    void FillTable(const History::ProgressReport& _report);
    void FillCharts(const History::ProgressReport& _report);
    void FillAdvice(const History::ProgressReport& _report);

    // N references to texts of one kind (a table's cells), each named by _what.
    template <std::size_t N>
    static std::array<Engine::SceneRef<Engine::Text>, N> TextRefs(const ProgressUIC& _owner, const char* _what)
    {
        return [&]<std::size_t... I>(std::index_sequence<I...>) {
            return std::array<Engine::SceneRef<Engine::Text>, N>{
                (static_cast<void>(I), Engine::SceneRef<Engine::Text>(_owner, _what))...};
        }(std::make_index_sequence<N>());
    }

    Engine::SceneRef<Engine::SceneObject> content{*this, "its content"};
    Engine::SceneRef<Engine::SceneObject> emptyState{*this, "its empty state"};
    Engine::SceneRef<Engine::Text> notice{*this, "its recording notice"};
    Engine::SceneRef<UIElements::Progress::CardPages> pages{*this, "its pages of cards"};
    // The week's table's labels, then all time's.
    std::array<Engine::SceneRef<Engine::Text>, 2 * KINDS> rowLabels = TextRefs<2 * KINDS>(*this, "its tables' row labels");
    // Row after row, CELLS each.
    std::array<Engine::SceneRef<Engine::Text>, KINDS * CELLS> rowCells = TextRefs<KINDS * CELLS>(*this, "its table's cells");
    Engine::SceneRef<Engine::SceneObject> dailyChart{*this, "its daily chart"};
    Engine::SceneRef<Engine::Text> dailyMax{*this, "its daily chart's top value"};
    Engine::SceneRef<Engine::SceneObject> medianChart{*this, "its median chart"};
    std::array<Engine::SceneRef<Engine::Text>, KINDS> medianValues = TextRefs<KINDS>(*this, "its median values");
    Engine::SceneRef<Engine::Text> adviceText{*this, "its advice"};
    Engine::SceneRef<Engine::SceneObject> practiseButton{*this, "its Practice button"};
    Engine::SceneRef<FactMapUIE> factMap{*this, "its fact map"};
    Groundwork::SimpleEvent practiseEvent;
    Groundwork::SimpleEvent trainEvent;
    std::optional<History::ProgressReport> report;
};

} // namespace Numora::UIControllers::Progress
