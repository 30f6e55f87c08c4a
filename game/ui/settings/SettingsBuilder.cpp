// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/settings/SettingsBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Text.h"
#include "game/ResLocaleKeys.h"
#include "game/screens/PopupAnimator.h"
#include "game/ui/Widgets.h"
#include "game/ui/settings/SettingsPopup.h"

#include <string>

namespace Numora::Settings {

namespace {

using Colors::ColoredType;
using Engine::SceneObject;
using UIElements::Widgets;

// Rows below the dialog's top, this far apart.
constexpr float FIRST_ROW = -290.0f;
constexpr float KEY_ROW_STEP = 104.0f;
constexpr float SOUND_ROW_STEP = 150.0f;
constexpr float ROW_TEXT = 44.0f;

Engine::Button& Bound(Engine::Button& _button, SettingsPopup& _popup, const std::string& _handler,
                      void (SettingsPopup::*_method)())
{
    _button.OnClick().Bind(_handler, [&_popup, _method] { (_popup.*_method)(); });
    return _button;
}

// A themed button under _parent, its label set by the popup.
Engine::Text& RowButton(SceneObject& _parent, const std::string& _name, Engine::Vector2 _position,
                        Engine::Vector2 _size,
                        SettingsPopup& _popup, const std::string& _handler, void (SettingsPopup::*_method)())
{
    SceneObject& object = Widgets::Box(_parent, _name, {0.5f, 1.0f}, _position, _size, {0.5f, 1.0f});
    Bound(Widgets::ThemedButton(object, 40.0f), _popup, _handler, _method);
    SceneObject& caption = Widgets::Fill(object, "Text", 16.0f);
    Engine::Text& text = Widgets::Label(caption, "", ROW_TEXT, Widgets::Weight::BOLD);
    text.SetMinFontSize(Widgets::MIN_TEXT_SIZE);
    return text;
}

// "−", the volume, "+" in one row.
Engine::Text& VolumeRow(SceneObject& _page, const std::string& _name, float _y, SettingsPopup& _popup,
                        const std::string& _lower, void (SettingsPopup::*_onLower)(), const std::string& _raise,
                        void (SettingsPopup::*_onRaise)())
{
    for (const bool lower : {true, false}) {
        SceneObject& object = Widgets::Box(_page, _name + (lower ? "LowerBtn" : "RaiseBtn"), {0.5f, 1.0f},
                                           {lower ? -350.0f : 350.0f, _y}, {150.0f, 120.0f}, {0.5f, 1.0f});
        Bound(Widgets::ThemedButton(object, 40.0f), _popup, lower ? _lower : _raise, lower ? _onLower : _onRaise);
        SceneObject& caption = Widgets::Fill(object, "Text");
        Widgets::Label(caption, lower ? "−" : "+", 64.0f, Widgets::Weight::BOLD);
    }
    SceneObject& value = Widgets::Box(_page, _name + "Text", {0.5f, 1.0f}, {0.0f, _y}, {500.0f, 120.0f}, {0.5f, 1.0f});
    Engine::Text& text = Widgets::Label(value, "", ROW_TEXT, Widgets::Weight::BOLD);
    text.SetMinFontSize(Widgets::MIN_TEXT_SIZE);
    return text;
}

} // namespace

SettingsPopup& SettingsBuilder::Build(SceneObject& _area, Engine::Button& _openButton)
{
    SceneObject& popupObject = Widgets::Fill(_area, "settingsPopup");
    popupObject.AddComponent<Engine::CanvasGroup>();
    auto& popup = popupObject.AddComponent<SettingsPopup>();
    SettingsPopup::Parts parts;

    SceneObject& blocker = Widgets::Fill(popupObject, "Blocker", -Widgets::SHADE_BLEED);
    Widgets::Shape(blocker, ColoredType::POPUP_SHADOW, 0.0f);
    Bound(Widgets::StillButton(blocker), popup, "SettingsPopup.OnRaycastBlockPressed",
          &SettingsPopup::OnRaycastBlockPressed);

    SceneObject& dialog = Widgets::Box(popupObject, "Dialog", {0.5f, 0.5f}, {0.0f, 0.0f}, {960.0f, 1800.0f});
    Widgets::Shape(dialog, ColoredType::BACKGROUND, 64.0f);
    SceneObject& title = Widgets::Box(dialog, "Title", {0.5f, 1.0f}, {0.0f, -60.0f}, {860.0f, 100.0f}, {0.5f, 1.0f});
    Widgets::Caption(title, ResLocaleKeys::Prefs_Title, 64.0f, Widgets::Weight::BOLD);

    // The page's name between the buttons that turn the pages.
    SceneObject& pageText =
        Widgets::Box(dialog, "pageText", {0.5f, 1.0f}, {0.0f, -170.0f}, {540.0f, 90.0f}, {0.5f, 1.0f});
    parts.page = &Widgets::Label(pageText, "", ROW_TEXT, Widgets::Weight::REGULAR);
    parts.page->SetMinFontSize(Widgets::MIN_TEXT_SIZE);
    for (const bool previous : {true, false}) {
        SceneObject& object = Widgets::Box(dialog, previous ? "PreviousPageBtn" : "NextPageBtn", {0.5f, 1.0f},
                                           {previous ? -370.0f : 370.0f, -165.0f}, {150.0f, 100.0f}, {0.5f, 1.0f});
        Bound(Widgets::ThemedButton(object, 40.0f), popup,
              previous ? "SettingsPopup.OnPreviousPagePressed" : "SettingsPopup.OnNextPagePressed",
              previous ? &SettingsPopup::OnPreviousPagePressed : &SettingsPopup::OnNextPagePressed);
        SceneObject& caption = Widgets::Fill(object, "Text");
        Widgets::Label(caption, previous ? "‹" : "›", 64.0f, Widgets::Weight::BOLD);
    }

    SceneObject& soundPage = Widgets::Fill(dialog, "soundPage");
    parts.soundPage = &soundPage;
    parts.cueVolume = &VolumeRow(soundPage, "Cue", FIRST_ROW, popup, "SettingsPopup.OnCueLowerPressed",
                                 &SettingsPopup::OnCueLowerPressed, "SettingsPopup.OnCueRaisePressed",
                                 &SettingsPopup::OnCueRaisePressed);
    parts.speechVolume = &VolumeRow(soundPage, "Speech", FIRST_ROW - SOUND_ROW_STEP, popup,
                                    "SettingsPopup.OnSpeechLowerPressed", &SettingsPopup::OnSpeechLowerPressed,
                                    "SettingsPopup.OnSpeechRaisePressed", &SettingsPopup::OnSpeechRaisePressed);
    parts.speak = &RowButton(soundPage, "SpeakBtn", {0.0f, FIRST_ROW - 2.0f * SOUND_ROW_STEP}, {850.0f, 120.0f}, popup,
                             "SettingsPopup.OnSpeakPressed", &SettingsPopup::OnSpeakPressed);
    parts.motion = &RowButton(soundPage, "MotionBtn", {0.0f, FIRST_ROW - 3.0f * SOUND_ROW_STEP}, {850.0f, 120.0f},
                              popup, "SettingsPopup.OnMotionPressed", &SettingsPopup::OnMotionPressed);

    for (int row = 0; row < SettingsPopup::KEY_ROWS; ++row) {
        SceneObject& object = Widgets::Box(dialog, "KeyRow" + std::to_string(row), {0.5f, 1.0f},
                                           {0.0f, FIRST_ROW - KEY_ROW_STEP * static_cast<float>(row)}, {850.0f, 92.0f},
                                           {0.5f, 1.0f});
        Widgets::ThemedButton(object, 40.0f).OnClick().Bind("SettingsPopup.OnKeyRowPressed",
                                                            [&popup, row] { popup.OnKeyRowPressed(row); });
        SceneObject& caption = Widgets::Fill(object, "Text", 16.0f);
        Engine::Text& text = Widgets::Label(caption, "", ROW_TEXT, Widgets::Weight::REGULAR);
        text.SetMinFontSize(Widgets::MIN_TEXT_SIZE);
        parts.keyRows.push_back(&object);
        parts.keyTexts.push_back(&text);
    }

    SceneObject& status = Widgets::Box(dialog, "statusText", {0.5f, 0.0f}, {0.0f, 335.0f}, {860.0f, 140.0f});
    parts.status = &Widgets::Label(status, "", ROW_TEXT, Widgets::Weight::REGULAR);
    parts.status->SetWrapping(true);
    parts.status->SetMinFontSize(Widgets::MIN_TEXT_SIZE);

    SceneObject& reset = Widgets::Box(dialog, "ResetKeysBtn", {0.5f, 0.0f}, {-220.0f, 150.0f}, {410.0f, 120.0f});
    Bound(Widgets::ThemedButton(reset, 40.0f), popup, "SettingsPopup.OnResetKeysPressed",
          &SettingsPopup::OnResetKeysPressed);
    SceneObject& resetCaption = Widgets::Fill(reset, "Text", 12.0f);
    Widgets::Caption(resetCaption, ResLocaleKeys::Prefs_ResetKeys, ROW_TEXT, Widgets::Weight::BOLD)
        .SetMinFontSize(Widgets::MIN_TEXT_SIZE);
    parts.resetButton = &reset;

    SceneObject& close = Widgets::Box(dialog, "CloseBtn", {0.5f, 0.0f}, {220.0f, 150.0f}, {410.0f, 120.0f});
    Bound(Widgets::FilledButton(close, ColoredType::TASK_INDICATOR, 60.0f), popup, "SettingsPopup.OnClosePressed",
          &SettingsPopup::OnClosePressed)
        .Object()
        .AddComponent<Engine::PrimaryFocus>();
    SceneObject& closeCaption = Widgets::Fill(close, "Text");
    Widgets::Caption(closeCaption, ResLocaleKeys::Btn_Ok, 50.0f, Widgets::Weight::BOLD, Widgets::Ink::OWN)
        .SetColor(Widgets::AccentInk());

    popup.SetParts(std::move(parts));
    popupObject.AddComponent<Engine::Animator>(PopupAnimator::Build("Dialog"));
    popupObject.SetActive(false);
    _openButton.OnClick().Bind("SettingsPopup.Show", [&popup] { popup.Show(); });
    return popup;
}

} // namespace Numora::Settings
