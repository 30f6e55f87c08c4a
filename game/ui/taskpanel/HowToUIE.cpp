// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/taskpanel/HowToUIE.h"

#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/ResLocaleKeys.h"
#include "game/ui/taskpanel/TaskPanelUIE.h"
#include "game/ui/Widgets.h"

namespace Numora::UIElements::TaskPanel {

HowToUIE& HowToUIE::Build(TaskPanelUIE& _panel, const char* _textKey, std::string _seenKey, bool _withPaceHint)
{
    Engine::SceneObject& object =
        Widgets::Box(_panel.Object(), "howToUIE", {0.5f, 1.0f}, {0.0f, -1620.0f}, {960.0f, 220.0f}, {0.5f, 1.0f});
    auto& howTo = object.AddComponent<HowToUIE>();
    howTo.seenKey = std::move(_seenKey);
    Engine::SceneObject& text = Widgets::Fill(object, "howToText");
    Widgets::Caption(text, _textKey, Widgets::ADDED_SCREEN_TEXT_SIZE, Widgets::Weight::REGULAR).SetWrapping(true);
    Widgets::Mute(text, 0.8f);
    if (_withPaceHint) {
        // Hangs under the line, in the room left below it, and comes and goes with it.
        Engine::SceneObject& hint = Widgets::Box(text, "paceHint", {0.5f, 0.0f}, {0.0f, -8.0f}, {960.0f, 60.0f}, {0.5f, 1.0f});
        Widgets::Caption(hint, ResLocaleKeys::HowTo_Pace, Widgets::ADDED_SCREEN_TEXT_SIZE, Widgets::Weight::BOLD);
    }
    howTo.line = &text;
    text.SetActive(false);
    _panel.GetResultEvent().Bind("HowToUIE.OnTaskResult", [&howTo](bool, float) { howTo.OnTaskResult(); });
    return howTo;
}

bool HowToUIE::IsSeen() const { return Engine::PreferenceStore::Instance().GetInt(seenKey, 0) != 0; }

void HowToUIE::OnTaskResult()
{
    if (line == nullptr || !line->IsActiveSelf()) {
        return;
    }
    line->SetActive(false);
    Engine::PreferenceStore::Instance().SetInt(seenKey, 1);
}

void HowToUIE::OnEnable()
{
    // The mode's area comes in for a new game.
    if (line != nullptr) {
        line->SetActive(!IsSeen());
    }
}

} // namespace Numora::UIElements::TaskPanel
