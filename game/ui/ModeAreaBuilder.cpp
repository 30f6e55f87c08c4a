// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/ModeAreaBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Text.h"
#include "game/ResLocaleKeys.h"
#include "game/ui/Widgets.h"
#include "game/ui/scores/ScoresBuilder.h"
#include "game/ui/scores/ScoresUIE.h"
#include "game/ui/taskpanel/HowToUIE.h"
#include "game/ui/taskpanel/TaskPanelBuilder.h"
#include "game/ui/taskpanel/TaskPanelUIE.h"

namespace Numora::UIElements {

Engine::SceneObject& ModeAreaBuilder::AreaObject(Engine::SceneObject& _parent, const char* _name)
{
    return Widgets::Area(_parent, _name);
}

ModeAreaBuilder::Parts ModeAreaBuilder::BuildParts(Engine::SceneObject& _area, const PanelConfig& _panel)
{
    Engine::Button& back = Widgets::BackButton(_area);
    auto& scores = Scores::ScoresBuilder::Build(_area, {0.5f, 1.0f}, {0.0f, -40.0f}, Scores::ScoresBuilder::COUNTER_SIZE, 120.0f);
    if (_panel.addTopRight) {
        _panel.addTopRight(_area);
    }
    auto& panel = TaskPanel::TaskPanelBuilder::Build(_area, _panel.gameMode);
    // Practice has no clock at any pace, so no hint of the pace either.
    TaskPanel::HowToUIE::Build(panel, _panel.howToKey, _panel.howToSeenKey, _panel.gameMode != Data::GameMode::PRACTICE);
    panel.GetResultEvent().Bind(_panel.controllerName + ".OnTaskResultEvent", _panel.onTaskResult);
    panel.GetNextEvent().Bind(_panel.controllerName + ".OnTaskNextEvent", _panel.onTaskNext);
    return {back, scores, panel};
}

Engine::SceneObject& ModeAreaBuilder::TopRightObject(Engine::SceneObject& _area, const TopRightCardConfig& _config)
{
    return Widgets::Box(_area, _config.name, {1.0f, 1.0f}, {-48.0f, -44.0f}, {260.0f, _config.height});
}

Engine::Text& ModeAreaBuilder::TopRightContent(Engine::SceneObject& _card, const TopRightCardConfig& _config)
{
    Engine::SceneObject& caption = Widgets::Box(_card, _config.captionName, {0.5f, 1.0f}, {0.0f, 0.0f}, {260.0f, 48.0f});
    Widgets::Caption(caption, _config.captionKey, Widgets::MIN_TEXT_SIZE, Widgets::Weight::REGULAR, Widgets::Ink::THEMED, Engine::TextAnchor::MiddleCenter, Widgets::Letters::CAPS);
    Widgets::Mute(caption);
    Engine::SceneObject& value = Widgets::Box(_card, _config.valueName, {0.5f, 1.0f}, {0.0f, -46.0f}, {260.0f, 90.0f});
    return Widgets::Label(value, _config.initialValue, _config.valueSize, Widgets::Weight::BOLD);
}

ModeAreaBuilder::ResultCard ModeAreaBuilder::BuildResultCard(Engine::SceneObject& _area, const ResultCardConfig& _config)
{
    const Scores::ResultDialog frame = Scores::ResultDialogBuilder::Build(_area, _config.dialogHeight);
    if (_config.addAbove) {
        _config.addAbove(frame.dialog);
    }
    Engine::SceneObject& restart = Widgets::DialogButton(frame.dialog, "RestartBtn", 220.0f, _config.restartRole,
                                                         ResLocaleKeys::Popup_Restart, _config.isRestartBold);
    Engine::SceneObject& end =
        Widgets::DialogButton(frame.dialog, "EndBtn", 60.0f, Colors::ColoredType::FIELD, ResLocaleKeys::Popup_End, false);
    restart.AddComponent<Engine::PrimaryFocus>();
    return {frame, restart, end};
}

void ModeAreaBuilder::UseTexts(const Parts& _parts, const ModeDependencies& _dependencies)
{
    _parts.scores.SetTextSource(_dependencies.text);
}

} // namespace Numora::UIElements
