// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/Toast.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <vector>

namespace Engine {

// Enabled toasts are stacked in their runtime's services: the last one enabled is current.
Toast* Toast::Current() { return FindService<Toast>(); }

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

void Toast::OnEnable()
{
    listedWith = &Runtime::Current();
    listedWith->Services().Stack(*this);
}

void Toast::OnDisable()
{
    if (listedWith != nullptr) {
        listedWith->Services().Unregister<Toast>(this);
        listedWith = nullptr;
    }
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
