// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "framework/SimpleEvent.h"
#include "game/history/FactReport.h"
#include "game/learning/FactSet.h"
#include "game/screens/UIElement.h"
#include "game/ui/progress/FactMap.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class CanvasGroup;
class SceneObject;
class Text;
} // namespace Engine

namespace Numora::UIControllers::Progress {

// The fact map over the progress screen: the facts of the player's current stage or the
// whole × table as a grid of cells, each shaded by its predicted recall and carrying the
// figure (the percent, or a dot for a fact never answered), so that it reads without
// colour; above it, how many facts are due now. It shows what the fact report says, the
// same rows `numora stats --facts` prints. A tap (or Enter) on a cell asks to train that
// fact's group (its table, or its part of the stage: FactSet::GroupOf).
class FactMapUIE : public UIElement {
public:
    class TrainEvent : public Groundwork::TypedEvent<Learning::FactSet> {};

    struct Cell {
        Engine::SceneObject* object = nullptr;
        Engine::Text* figure = nullptr;
        Engine::CanvasGroup* shade = nullptr;
    };
    struct Parts {
        std::vector<Cell> cells;                // FactGrid::MAX_CELLS, row by row
        std::vector<Engine::Text*> rowLabels;    // FactGrid::SIDE
        std::vector<Engine::Text*> columnLabels; // FactGrid::SIDE
        Engine::Text* corner = nullptr;
        Engine::Text* due = nullptr;
    };
    void SetParts(const Parts& _parts, std::string (*_text)(const std::string& _key));

    // Opens on the current stage of _report's model at _now.
    void Show(History::FactReport _report, Learning::Millis _now);
    void Hide();
    bool IsShown() const;

    // Bound to the two tabs.
    void OnStagePressed();
    void OnTablePressed();
    // Bound to each cell: _index counts the hundred cells row by row.
    void OnCellPressed(std::size_t _index);
    TrainEvent& GetTrainEvent() { return trainEvent; }

    // What the grid shows now; tests read it.
    const FactGrid& Grid() const { return grid; }

private:
    void Fill(FactGrid _grid, Learning::FactSet _context);

    Parts parts;
    std::string (*text)(const std::string& _key) = nullptr;
    std::optional<History::FactReport> report;
    std::size_t stage = 0;
    FactGrid grid;
    // The set the grid shows facts of: a cell's group is found in it.
    Learning::FactSet context;
    TrainEvent trainEvent;
};

} // namespace Numora::UIControllers::Progress
