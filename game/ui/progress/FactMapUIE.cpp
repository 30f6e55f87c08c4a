// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/progress/FactMapUIE.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/store/PreferenceStore.h"
#include "game/ResLocaleKeys.h"
#include "game/ui/training/TrainingPlacement.h"

#include <array>
#include <stdexcept>

namespace Numora::UIControllers::Progress {

namespace {

// From never answered to mastered: the fill behind the figure grows stronger, never so
// strong that the figure on it stops reading in either theme.
constexpr std::array<float, 5> SHADE_ALPHA = {0.0f, 0.08f, 0.16f, 0.26f, 0.38f};

} // namespace

void FactMapUIE::SetParts(const Parts& _parts, std::string (*_text)(const std::string& _key))
{
    bool complete = _parts.cells.size() == FactGrid::MAX_CELLS && _parts.rowLabels.size() == FactGrid::SIDE &&
                    _parts.columnLabels.size() == FactGrid::SIDE && _parts.corner != nullptr && _parts.due != nullptr &&
                    _text != nullptr;
    for (const Cell& cell : _parts.cells) {
        complete = complete && cell.object != nullptr && cell.figure != nullptr && cell.shade != nullptr;
    }
    for (const Engine::Text* label : _parts.rowLabels) {
        complete = complete && label != nullptr;
    }
    for (const Engine::Text* label : _parts.columnLabels) {
        complete = complete && label != nullptr;
    }
    if (!complete) {
        throw std::invalid_argument("FactMapUIE needs its hundred cells, its labels, its due line and a string table");
    }
    parts = _parts;
    text = _text;
}

void FactMapUIE::Show(History::FactReport _report, Learning::Millis _now)
{
    // Where Training has the player: the stages passed by placement count too.
    const Learning::PathProgress progress =
        Training::TrainingPlacement::ProgressOf(_report.model, _now, Engine::PreferenceStore::Instance());
    stage = std::min(progress.CurrentStage(), Learning::TrainingPath::Standard().StageCount() - 1);
    report = std::move(_report);
    SetActive(true);
    OnStagePressed();
}

void FactMapUIE::Hide() { SetActive(false); }

bool FactMapUIE::IsShown() const { return IsActive(); }

void FactMapUIE::OnStagePressed()
{
    if (report) {
        const Learning::TrainingPath::Stage& shown = Learning::TrainingPath::Standard().StageAt(stage);
        Fill(FactMap::Stage(*report, shown), shown.set);
    }
}

void FactMapUIE::OnTablePressed()
{
    if (report) {
        Fill(FactMap::TimesTable(*report), FactMap::TimesTableSet());
    }
}

void FactMapUIE::OnCellPressed(std::size_t _index)
{
    const std::size_t row = _index / FactGrid::SIDE;
    const std::size_t column = _index % FactGrid::SIDE;
    const std::size_t index = row * grid.columns + column;
    if (column >= grid.columns || index >= grid.cells.size() || !grid.cells[index].has_value()) {
        return;
    }
    if (const auto group = Learning::FactSet::GroupOf(grid.cells[index]->fact, context)) {
        trainEvent.Invoke(*group);
    }
}

void FactMapUIE::Fill(FactGrid _grid, Learning::FactSet _context)
{
    grid = std::move(_grid);
    context = std::move(_context);
    parts.corner->SetContent(grid.corner);
    for (std::size_t i = 0; i < FactGrid::SIDE; ++i) {
        parts.rowLabels[i]->SetContent(i < grid.rowLabels.size() ? grid.rowLabels[i] : "");
        parts.columnLabels[i]->SetContent(i < grid.columnLabels.size() ? grid.columnLabels[i] : "");
    }
    for (std::size_t row = 0; row < FactGrid::SIDE; ++row) {
        for (std::size_t column = 0; column < FactGrid::SIDE; ++column) {
            const Cell& view = parts.cells[row * FactGrid::SIDE + column];
            const std::size_t index = row * grid.columns + column;
            const bool used = column < grid.columns && index < grid.cells.size() && grid.cells[index].has_value();
            view.object->SetActive(used);
            if (used) {
                const FactCell& cell = *grid.cells[index];
                view.figure->SetContent(cell.figure);
                view.shade->SetAlpha(SHADE_ALPHA[static_cast<std::size_t>(cell.shade)]);
            }
        }
    }
    parts.due->SetContent(text(ResLocaleKeys::FactMap_Due) + ": " + std::to_string(grid.dueNow));
}

} // namespace Numora::UIControllers::Progress
