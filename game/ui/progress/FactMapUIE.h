// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/history/FactReport.h"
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
// same rows `numora stats --facts` prints.
class FactMapUIE : public UIElement {
public:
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

    // What the grid shows now; tests read it.
    const FactGrid& Grid() const { return grid; }

private:
    void Fill(FactGrid _grid);

    Parts parts;
    std::string (*text)(const std::string& _key) = nullptr;
    std::optional<History::FactReport> report;
    std::size_t stage = 0;
    FactGrid grid;
};

} // namespace Numora::UIControllers::Progress
