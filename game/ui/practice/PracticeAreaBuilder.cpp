// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/ModeAreas.h"

#include "game/managers/AnalyticsEvents.h"
#include "game/ui/taskpanel/ShowHideAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ResLocaleKeys.h"
#include "game/ui/practice/PracticeUIC.h"
#include "game/ui/practice/SettingsUIE.h"
#include "game/ui/scores/ScoresUIE.h"
#include "game/ui/taskpanel/TaskPanelUIE.h"
#include "game/ui/ModeAreaBuilder.h"
#include "game/ui/Widgets.h"

#include <string>

namespace Numora::UIControllers::Practice {

using Colors::ColoredType;
using Engine::SceneObject;
using Engine::Vector2;
using UIElements::Widgets;

namespace {

constexpr const char* ROW_PATH = "Buttons";
// The row sits where the timed modes show their countdown, its captions clear of the
// score's best tip and the row clear of the task card.
constexpr float ROW_TOP = -334.0f;
constexpr float ROW_HEIGHT = 120.0f;
constexpr float ROW_GAP = 28.0f;

// One setting button of the row: a pill showing its value.
struct SettingButton {
    Engine::Button& button;
    Engine::Text& value;
};

SettingButton BuildSettingButton(SceneObject& _row, std::string _name, std::string _textName, float _x, float _width,
                                 float _valueSize, const char* _captionKey)
{
    SceneObject& object = Widgets::Box(_row, std::move(_name), {0.5f, 0.5f}, {_x, 0.0f}, {_width, ROW_HEIGHT});
    // Filled in the field colour: settings, not answers.
    Engine::Button& button = Widgets::FilledButton(object, ColoredType::FIELD, ROW_HEIGHT * 0.5f);
    // Clear of the pill's round ends.
    SceneObject& valueObject =
        Widgets::Box(object, std::move(_textName), {0.5f, 0.5f}, {0.0f, 0.0f}, {_width - 64.0f, ROW_HEIGHT - 24.0f});
    Engine::Text& value = Widgets::Label(valueObject, "", _valueSize, Widgets::Weight::BOLD);
    // "Уровень 3", "4 operations": shrunk to fit, never below the smallest text.
    value.SetMinFontSize(Widgets::MIN_TEXT_SIZE);
    // What the button sets, just above it; it shows and hides with the row.
    SceneObject& caption = Widgets::Box(object, "Caption", {0.5f, 1.0f}, {0.0f, 6.0f}, {_width, 44.0f}, {0.5f, 0.0f});
    Widgets::Caption(caption, _captionKey, 32.0f, Widgets::Weight::REGULAR);
    Widgets::Mute(caption, 0.7f);
    return {button, value};
}

SettingsUIE& BuildSettings(SceneObject& _area, AnalyticsSink& _analytics)
{
    SceneObject& object = Widgets::Fill(_area, "settingsUIE");

    // The toggle, at the top right across from the back button.
    SceneObject& toggle = Widgets::Box(object, "SettingsBtn", {1.0f, 1.0f}, {-48.0f, -56.0f}, {104.0f, 104.0f});
    Engine::Button& toggleButton = Widgets::ThemedButton(toggle, 52.0f);
    SceneObject& glyph = Widgets::Fill(toggle, "Icon");
    Widgets::Label(glyph, "\u2699", 64.0f, Widgets::Weight::REGULAR);

    SceneObject& row = Widgets::Box(object, ROW_PATH, {0.5f, 1.0f}, {0.0f, ROW_TOP}, {960.0f, ROW_HEIGHT});
    auto& group = row.AddComponent<Engine::CanvasGroup>();
    group.SetAlpha(0.0f);
    // The count says "2 operations" in words: it takes the widest button.
    const float tierWidth = 340.0f;
    const float signWidth = 170.0f;
    const float countWidth = 960.0f - tierWidth - signWidth - 2.0f * ROW_GAP;
    const float left = -480.0f;
    SettingButton tier = BuildSettingButton(row, "TierBtn", "tierText", left + tierWidth * 0.5f, tierWidth, 52.0f,
                                            ResLocaleKeys::Practice_Level);
    SettingButton count = BuildSettingButton(row, "ExprCountBtn", "exprCountText",
                                             left + tierWidth + ROW_GAP + countWidth * 0.5f, countWidth, 52.0f,
                                             ResLocaleKeys::Practice_Operations);
    SettingButton sign = BuildSettingButton(row, "OperationBtn", "operationText", 480.0f - signWidth * 0.5f,
                                            signWidth, 72.0f, ResLocaleKeys::Practice_Sign);

    auto& animator = object.AddComponent<Engine::Animator>(PracticeAreaBuilder::BuildSettingsController(ROW_PATH));
    auto& settings = object.AddComponent<SettingsUIE>();
    settings.SetSettingsAnimator(&animator);
    settings.SetTierText(&tier.value);
    settings.SetExprCountText(&count.value);
    settings.SetOperationText(&sign.value);
    settings.SetAnalytics(_analytics);

    toggleButton.OnClick().Bind("SettingsUIE.OnSettingsPressed", [&settings] { settings.OnSettingsPressed(); });
    tier.button.OnClick().Bind("SettingsUIE.OnTierPressed", [&settings] { settings.OnTierPressed(); });
    count.button.OnClick().Bind("SettingsUIE.OnExprCountPressed", [&settings] { settings.OnExprCountPressed(); });
    sign.button.OnClick().Bind("SettingsUIE.OnOperationPressed", [&settings] { settings.OnOperationPressed(); });
    return settings;
}

} // namespace

Engine::AnimatorController PracticeAreaBuilder::BuildSettingsController(const std::string& _rowPath)
{
    // The row drops into place as it comes and rises as it goes.
    const Vector2 raised{0.0f, 36.0f};
    const Vector2 rest{0.0f, 0.0f};
    return UIElements::TaskPanel::ShowHideAnimator::Build(
        _rowPath, [&](Engine::AnimationClip& _shown, Engine::AnimationClip& _hiding) {
            using Engine::AnimatedProperty;
            _shown.Tween(_rowPath, AnimatedProperty::Offset, raised, rest, SHOW_DURATION, Engine::Ease::EaseOutBack);
            _hiding.Tween(_rowPath, AnimatedProperty::Offset, rest, raised,
                          UIElements::TaskPanel::ShowHideAnimator::HIDE_DURATION);
        });
}

PracticeArea PracticeAreaBuilder::Build(SceneObject& _parent, const ModeDependencies& _dependencies)
{
    PracticeArea area = UIElements::ModeAreaBuilder::Build<PracticeUIC>(
        _parent, {.gameMode = Data::GameMode::PRACTICE, .name = "Practice", .showEvent = AnalyticsEvents::PRCTC_SHOW,
                  .objectName = "practiceUIC", .controllerName = "PracticeUIC",
                  .howToKey = ResLocaleKeys::HowTo_Practice, .howToSeenKey = "HOWTO_SEEN_PRACTICE",
                  .prepare = &PracticeUIC::PrepareGame, .start = &PracticeUIC::StartGame, .back = &PracticeUIC::BackEvent,
                  .endEvent = &PracticeUIC::GetBackEvent, .dependencies = &_dependencies});
    // After the panel, so that the row of setting buttons lies over it and takes presses.
    SettingsUIE& settings = BuildSettings(area.object, _dependencies.analytics);
    PracticeUIC& practice = area.controller;
    practice.SetSettingsUIE(&settings);
    settings.ConfigChangedEv().Bind("PracticeUIC.OnConfigChangedEvent",
                                    [&practice] { practice.OnConfigChangedEvent(); });
    return area;
}

} // namespace Numora::UIControllers::Practice
