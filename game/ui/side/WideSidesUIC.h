// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Rect.h"
#include "game/colors/ColorThemeType.h"
#include "game/colors/ColorsMeta.h"
#include "game/screens/UIElement.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Engine {
class SceneObject;
} // namespace Engine

namespace Numora::UIControllers::Progress {
class FactMapUIE;
} // namespace Numora::UIControllers::Progress

namespace Numora::UIElements::TaskPanel {
class TaskPanelUIE;
} // namespace Numora::UIElements::TaskPanel

namespace Numora::UIElements::Side {

class AnswerStripUIE;
class ProgressSummaryUIE;
class SideKeypadUIE;

// The two sides of a wide window (Engine::ScreenColumns), beside the portrait column that
// stays as it is. Their contents are built the first time the screen becomes wide, not
// before; then each side is shown while the screen stays wide. In a game the left side
// is the answer strip, the right one the keypad when answering by typing (the column then
// keeps only the answer field) or a legend of the keys when choosing; in the menu the
// left side is the Progress summary and the right one the Training fact map, both read
// when the menu comes back, not every frame.
class WideSidesUIC : public UIElement {
public:
    // What the builder makes on the first wide screen.
    struct Parts {
        Engine::SceneObject* menuLeft = nullptr;
        Engine::SceneObject* menuRight = nullptr;
        Engine::SceneObject* gameLeft = nullptr;
        Engine::SceneObject* legend = nullptr;
        Engine::SceneObject* keypadPanel = nullptr;
        ProgressSummaryUIE* summary = nullptr;
        UIControllers::Progress::FactMapUIE* factMap = nullptr;
        SideKeypadUIE* keypad = nullptr;
    };

    // Scene configuration: the two side canvases, the strip, the builder of the contents,
    // and the task panels of the modes (the strip listens to their answers).
    void SetSides(Engine::SceneObject& _left, Engine::SceneObject& _right) { left = &_left; right = &_right; }
    void SetThemes(const Colors::ColorsMeta& _themes) { themes = &_themes; }
    void SetStrip(AnswerStripUIE& _strip) { strip = &_strip; }
    void SetBuilder(std::function<Parts()> _builder) { builder = std::move(_builder); }
    void SetPanels(std::vector<TaskPanel::TaskPanelUIE*> _panels);

    bool IsWide() const { return wide; }
    bool IsBuilt() const { return parts.has_value(); }

protected:
    void OnLateFrame() override;

private:
    void Build();
    void PlaceKeypads();
    void ShowContentFor(TaskPanel::TaskPanelUIE* _panel);
    void RefreshMenu();
    void RefreshScore();
    void ReadBestToBeat();
    TaskPanel::TaskPanelUIE* PanelOnScreen() const;

    Engine::SceneObject* left = nullptr;
    Engine::SceneObject* right = nullptr;
    AnswerStripUIE* strip = nullptr;
    std::function<Parts()> builder;
    std::vector<TaskPanel::TaskPanelUIE*> panels;
    std::optional<Parts> parts;
    // The game's themes, as its controller loaded them (the scene holds both).
    const Colors::ColorsMeta* themes = nullptr;

    Engine::Vector2 laidOutScreen{-1.0f, -1.0f};
    bool wide = false;
    bool keypadsOnSide = false;
    std::optional<Colors::ColorThemeType> appliedTheme;
    // The panel whose game the sides show; null in the menu. Set once the contents exist.
    TaskPanel::TaskPanelUIE* shown = nullptr;
    bool contentChosen = false;
    bool scoreDirty = false;
    // The best as it stood when the game on screen began: the one to beat.
    std::optional<std::int32_t> bestToBeat;
    bool bestRead = false;
    // The panel whose game the strip holds.
    const TaskPanel::TaskPanelUIE* stripPanel = nullptr;
};

} // namespace Numora::UIElements::Side
