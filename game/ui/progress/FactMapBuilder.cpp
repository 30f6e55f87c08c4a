// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/progress/FactMapBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/Localization.h"
#include "game/ResLocaleKeys.h"
#include "game/ui/Widgets.h"
#include "game/ui/progress/FactMapUIE.h"

#include <string>
#include <utility>

namespace Numora::UIControllers::Progress {

using Colors::ColoredType;
using Engine::SceneObject;
using UIElements::Widgets;

namespace {

constexpr Engine::Vector2 TOP{0.5f, 1.0f};
constexpr Engine::Vector2 TOP_LEFT{0.0f, 1.0f};
constexpr float CELL = 86.0f;
constexpr float GAP = 6.0f;
constexpr float GRID_TOP = 430.0f;
// The label column and the ten cells, centred on the 1080-wide canvas.
constexpr float GRID_LEFT = (1080.0f - 11.0f * (CELL + GAP)) * 0.5f;

std::string Tr(const std::string& _key) { return Groundwork::Managers::Localization::String(_key); }

Engine::Text& Square(SceneObject& _parent, const std::string& _name, std::size_t _row, std::size_t _column)
{
    const float x = GRID_LEFT + static_cast<float>(_column) * (CELL + GAP);
    const float y = GRID_TOP + static_cast<float>(_row) * (CELL + GAP);
    SceneObject& object = Widgets::Box(_parent, _name, TOP_LEFT, {x, -y}, {CELL, CELL}, TOP_LEFT);
    return Widgets::Label(object, "", Widgets::ADDED_SCREEN_TEXT_SIZE, Widgets::Weight::BOLD);
}

Engine::Button& Tab(SceneObject& _map, const char* _name, float _x, const char* _key)
{
    SceneObject& object = Widgets::Box(_map, _name, TOP, {_x, -250.0f}, {400.0f, 110.0f}, TOP);
    Engine::Button& button = Widgets::ThemedButton(object, 55.0f);
    SceneObject& caption = Widgets::Fill(object, "Text");
    Widgets::Caption(caption, _key, 44.0f, Widgets::Weight::BOLD);
    return button;
}

} // namespace

FactMapUIE& FactMapBuilder::Build(SceneObject& _screen, std::function<void()> _onBack)
{
    SceneObject& map = Widgets::Fill(_screen, "factMap");
    auto& facts = map.AddComponent<FactMapUIE>();
    // Opaque and a raycast target: the screen below neither shows nor takes presses.
    Widgets::Shape(Widgets::Fill(map, "Background"), ColoredType::BACKGROUND, 0.0f);
    Widgets::BackButton(map, Widgets::ADDED_SCREEN_TEXT_SIZE).OnClick().Bind("ProgressUIC.OnBackPressed", std::move(_onBack));
    SceneObject& title = Widgets::Box(map, "Title", TOP, {0.0f, -60.0f}, {560.0f, 120.0f}, TOP);
    Widgets::Caption(title, ResLocaleKeys::FactMap_Open, 72.0f, Widgets::Weight::BOLD);

    Tab(map, "StageBtn", -220.0f, ResLocaleKeys::FactMap_Stage)
        .OnClick()
        .Bind("FactMapUIE.OnStagePressed", [&facts] { facts.OnStagePressed(); });
    Tab(map, "TableBtn", 220.0f, ResLocaleKeys::FactMap_Table)
        .OnClick()
        .Bind("FactMapUIE.OnTablePressed", [&facts] { facts.OnTablePressed(); });
    SceneObject& dueObject = Widgets::Box(map, "dueText", TOP, {0.0f, -372.0f}, {900.0f, 56.0f}, TOP);
    Engine::Text& due = Widgets::Label(dueObject, "", 44.0f, Widgets::Weight::REGULAR);

    SceneObject& grid = Widgets::Fill(map, "Grid");
    FactMapUIE::Parts parts;
    parts.due = &due;
    parts.corner = &Square(grid, "corner", 0, 0);
    for (std::size_t i = 0; i < FactGrid::SIDE; ++i) {
        Engine::Text& column = Square(grid, "col_" + std::to_string(i), 0, i + 1);
        Engine::Text& row = Square(grid, "row_" + std::to_string(i), i + 1, 0);
        Widgets::Mute(column.Object());
        Widgets::Mute(row.Object());
        parts.columnLabels.push_back(&column);
        parts.rowLabels.push_back(&row);
    }
    for (std::size_t row = 0; row < FactGrid::SIDE; ++row) {
        for (std::size_t column = 0; column < FactGrid::SIDE; ++column) {
            const float x = GRID_LEFT + static_cast<float>(column + 1) * (CELL + GAP);
            const float y = GRID_TOP + static_cast<float>(row + 1) * (CELL + GAP);
            SceneObject& cell = Widgets::Box(grid, "cell_" + std::to_string(row) + "_" + std::to_string(column),
                                             TOP_LEFT, {x, -y}, {CELL, CELL}, TOP_LEFT);
            // An outlined well in the card colour, filled in the accent by the predicted recall.
            // A button: a tap or Enter trains the fact's group.
            const std::size_t index = row * FactGrid::SIDE + column;
            Widgets::ThemedButton(cell, 14.0f).OnClick().Bind("FactMapUIE.OnCellPressed",
                                                              [&facts, index] { facts.OnCellPressed(index); });
            SceneObject& shade = Widgets::Fill(cell, "Shade");
            Widgets::Shape(shade, ColoredType::TASK_INDICATOR, 14.0f).SetRaycastTarget(false);
            auto& group = shade.AddComponent<Engine::CanvasGroup>();
            group.SetBlocksRaycasts(false);
            SceneObject& figure = Widgets::Fill(cell, "Figure");
            parts.cells.push_back({&cell, &Widgets::Label(figure, "", Widgets::ADDED_SCREEN_TEXT_SIZE, Widgets::Weight::BOLD), &group});
        }
    }
    facts.SetParts(parts, &Tr);
    map.SetActive(false);
    return facts;
}

} // namespace Numora::UIControllers::Progress
