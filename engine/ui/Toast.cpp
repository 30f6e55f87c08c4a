// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/Toast.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {

struct Registered {
    Toast* toast;
    Runtime* runtime;
};
std::vector<Registered>& Enabled()
{
    static std::vector<Registered> enabled;
    return enabled;
}

} // namespace

Toast* Toast::Current()
{
    if (!Runtime::HasCurrent()) {
        return nullptr;
    }
    const Runtime* runtime = &Runtime::Current();
    for (auto it = Enabled().rbegin(); it != Enabled().rend(); ++it) {
        if (it->runtime == runtime) {
            return it->toast;
        }
    }
    return nullptr;
}

void Toast::Show(const std::string& _text)
{
    if (Toast* toast = Current()) {
        toast->ShowText(_text);
    }
}

void Toast::SetParts(SceneObject& _badge, CanvasGroup& _group, Text& _text)
{
    badge = &_badge;
    group = &_group;
    text = &_text;
    badge->SetActive(false);
}

void Toast::ShowText(const std::string& _text)
{
    lastText = _text;
    elapsed = 0.0f;
    if (badge == nullptr) {
        return;
    }
    text->SetContent(_text);
    group->SetAlpha(1.0f);
    badge->SetActive(true);
}

bool Toast::IsShowing() const { return badge != nullptr && badge->IsActiveSelf(); }

void Toast::OnEnable() { Enabled().push_back({this, &Runtime::Current()}); }

void Toast::OnDisable()
{
    std::erase_if(Enabled(), [this](const Registered& _r) { return _r.toast == this; });
}

void Toast::OnFrame()
{
    if (!IsShowing()) {
        return;
    }
    elapsed += Runtime::Current().GetTime().UnscaledDeltaTime();
    if (elapsed >= SHOW_TIME + FADE_TIME) {
        badge->SetActive(false);
        return;
    }
    group->SetAlpha(elapsed <= SHOW_TIME ? 1.0f : 1.0f - (elapsed - SHOW_TIME) / FADE_TIME);
}

} // namespace Engine
