// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/settings/SettingsPopup.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/localization/Localization.h"
#include "game/ResLocaleKeys.h"
#include "game/ui/settings/PlayerSettings.h"

#include <algorithm>
#include <cctype>

namespace Numora::Settings {

namespace {

using Groundwork::Managers::Localization;

// The table's text with {0}, {1} filled in.
std::string Text(const char* _key, const std::vector<std::string>& _values = {})
{
    return Localization::String(_key, _values);
}

std::string ActionName(const std::string& _id)
{
    return Localization::String(std::string(ResLocaleKeys::PREFS_ACTION_PREFIX) + _id);
}

int KeyPages()
{
    const int actions = static_cast<int>(Engine::KeyBindings::Actions().size());
    return (actions + SettingsPopup::KEY_ROWS - 1) / SettingsPopup::KEY_ROWS;
}

// The page's _row-th action, if the page has one there.
const Engine::KeyBindings::Action* ActionAt(int _page, int _row)
{
    const auto& actions = Engine::KeyBindings::Actions();
    const int index = (_page - 1) * SettingsPopup::KEY_ROWS + _row;
    return _page >= 1 && index >= 0 && index < static_cast<int>(actions.size())
               ? &actions[static_cast<std::size_t>(index)]
               : nullptr;
}

int Stepped(int _volume, int _steps)
{
    return std::clamp(_volume + _steps * PlayerSettings::VOLUME_STEP, 0, Engine::Sounds::MAX_VOLUME);
}

} // namespace

int SettingsPopup::PageCount() { return 1 + KeyPages(); }

std::string SettingsPopup::KeyCaption(const std::string& _chord)
{
    std::string caption = _chord;
    bool start = true;
    for (char& c : caption) {
        if (start) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        start = c == '+' || c == ' ';
    }
    return caption;
}

std::string SettingsPopup::StatusText() const { return parts.status != nullptr ? parts.status->Content() : ""; }

void SettingsPopup::OnEnable()
{
    BasePopup::OnEnable();
    // Before the game's own keys: the back key closes this screen, not the menu.
    keysHook = Engine::Runtime::Current().AddPreFrameHook([this] { ReadKeys(); });
    page = 0;
    SetStatus(Text(ResLocaleKeys::Prefs_Hint));
    Refresh();
}

void SettingsPopup::OnDisable()
{
    StopAwaiting();
    keysHook.Reset();
    BasePopup::OnDisable();
}

void SettingsPopup::Show()
{
    BasePopup::Show();
    Refresh();
}

void SettingsPopup::OnRaycastBlockPressed() { OnClosePressed(); }

void SettingsPopup::OnClosePressed()
{
    StopAwaiting();
    Hide();
}

void SettingsPopup::OnPreviousPagePressed()
{
    StopAwaiting();
    page = (page + PageCount() - 1) % PageCount();
    Refresh();
}

void SettingsPopup::OnNextPagePressed()
{
    StopAwaiting();
    page = (page + 1) % PageCount();
    Refresh();
}

void SettingsPopup::OnCueLowerPressed()
{
    PlayerSettings::SetCueVolume(Stepped(PlayerSettings::CueVolume(), -1));
    Refresh();
}

void SettingsPopup::OnCueRaisePressed()
{
    PlayerSettings::SetCueVolume(Stepped(PlayerSettings::CueVolume(), 1));
    Refresh();
}

void SettingsPopup::OnSpeechLowerPressed()
{
    PlayerSettings::SetSpeechVolume(Stepped(PlayerSettings::SpeechVolume(), -1));
    Refresh();
}

void SettingsPopup::OnSpeechRaisePressed()
{
    PlayerSettings::SetSpeechVolume(Stepped(PlayerSettings::SpeechVolume(), 1));
    Refresh();
}

void SettingsPopup::OnSpeakPressed()
{
    PlayerSettings::SetSpeaks(!PlayerSettings::Speaks());
    Refresh();
}

void SettingsPopup::OnMotionPressed()
{
    using Engine::ReducedMotion;
    const ReducedMotion now = PlayerSettings::Motion();
    PlayerSettings::SetMotion(now == ReducedMotion::AUTO ? ReducedMotion::ON
                              : now == ReducedMotion::ON ? ReducedMotion::OFF
                                                         : ReducedMotion::AUTO);
    Refresh();
}

void SettingsPopup::OnResetKeysPressed()
{
    StopAwaiting();
    PlayerSettings::Keys().ResetToDefaults();
    PlayerSettings::SaveKeys();
    SetStatus(Text(ResLocaleKeys::Prefs_KeysReset));
    Refresh();
}

void SettingsPopup::OnKeyRowPressed(int _row)
{
    const Engine::KeyBindings::Action* action = ActionAt(page, _row);
    if (action == nullptr) {
        return;
    }
    awaited = action->id;
    PlayerSettings::Keys().SetCapturing(true);
    SetStatus(Text(ResLocaleKeys::Prefs_PressKey, {ActionName(action->id)}));
}

void SettingsPopup::ReadKeys()
{
    if (!TakesInput()) {
        return;
    }
    Engine::Input& input = Engine::Runtime::Current().GetInput();
    if (awaited) {
        if (!input.PressedChords().empty()) {
            TakeKey(input.PressedChords().front());
        }
        input.ConsumeAllKeys();
        return;
    }
    if (input.GetKeyDown(Engine::Key::Escape)) {
        input.ConsumeKey(Engine::Key::Escape);
        OnClosePressed();
    }
}

void SettingsPopup::TakeKey(const std::string& _chord)
{
    const std::string action = *awaited;
    StopAwaiting();
    if (_chord == "escape") {
        SetStatus(Text(ResLocaleKeys::Prefs_Hint));
        return;
    }
    if (!Engine::KeyBindings::IsChord(_chord)) {
        return;
    }
    if (const auto holder = PlayerSettings::Keys().Rebind(action, _chord)) {
        SetStatus(Text(ResLocaleKeys::Prefs_Conflict, {KeyCaption(_chord), ActionName(*holder)}));
        return;
    }
    PlayerSettings::SaveKeys();
    SetStatus(Text(ResLocaleKeys::Prefs_Bound, {ActionName(action), KeyCaption(_chord)}));
    Refresh();
}

void SettingsPopup::StopAwaiting()
{
    if (awaited && Engine::Runtime::HasCurrent()) {
        if (auto* keys = Engine::Runtime::Current().Services().Find<Engine::KeyBindings>()) {
            keys->SetCapturing(false);
        }
    }
    awaited.reset();
}

void SettingsPopup::SetStatus(std::string _status)
{
    if (parts.status != nullptr) {
        parts.status->SetContent(std::move(_status));
    }
}

void SettingsPopup::Refresh()
{
    if (parts.page == nullptr) {
        return;
    }
    const bool sound = page == 0;
    const std::vector<std::string> pageOf{std::to_string(page), std::to_string(KeyPages())};
    parts.page->SetContent(sound ? Text(ResLocaleKeys::Prefs_SoundPage) : Text(ResLocaleKeys::Prefs_KeysPage, pageOf));
    parts.soundPage->SetActive(sound);
    parts.resetButton->SetActive(!sound);
    if (sound) {
        parts.cueVolume->SetContent(
            Text(ResLocaleKeys::Prefs_CueVolume, {std::to_string(PlayerSettings::CueVolume())}));
        parts.speechVolume->SetContent(
            Text(ResLocaleKeys::Prefs_SpeechVolume, {std::to_string(PlayerSettings::SpeechVolume())}));
        parts.speak->SetContent(
            Text(PlayerSettings::Speaks() ? ResLocaleKeys::Prefs_SpeakOn : ResLocaleKeys::Prefs_SpeakOff));
        using Engine::ReducedMotion;
        const ReducedMotion motion = PlayerSettings::Motion();
        parts.motion->SetContent(Text(motion == ReducedMotion::ON    ? ResLocaleKeys::Prefs_MotionOn
                                      : motion == ReducedMotion::OFF ? ResLocaleKeys::Prefs_MotionOff
                                                                     : ResLocaleKeys::Prefs_MotionAuto));
    }
    for (int row = 0; row < KEY_ROWS && row < static_cast<int>(parts.keyRows.size()); ++row) {
        const Engine::KeyBindings::Action* action = ActionAt(page, row);
        parts.keyRows[static_cast<std::size_t>(row)]->SetActive(action != nullptr);
        if (action == nullptr) {
            continue;
        }
        // Two keys at most: the row stays one line.
        const auto& chords = PlayerSettings::Keys().ChordsOf(action->id);
        std::string keys;
        for (std::size_t i = 0; i < chords.size() && i < 2; ++i) {
            keys += (i == 0 ? "" : ", ") + KeyCaption(chords[i]);
        }
        parts.keyTexts[static_cast<std::size_t>(row)]->SetContent(ActionName(action->id) + ": " + keys);
    }
}

} // namespace Numora::Settings
