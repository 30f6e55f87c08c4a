// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/side/SideKeypadUIE.h"

#include "engine/core/SceneObject.h"
#include "game/ui/taskpanel/TaskPanelUIE.h"
#include "game/ui/taskpanel/TypedAnswerUIE.h"

namespace Numora::UIElements::Side {

void SideKeypadUIE::SetTarget(TaskPanel::TaskPanelUIE* _panel)
{
    panel = _panel;
    panelBlocker = panel != nullptr ? panel->Object().Find("blockerObj") : nullptr;
    OnLateFrame();
}

TaskPanel::TypedAnswerUIE* SideKeypadUIE::Field() const
{
    return panel != nullptr ? panel->Object().GetComponentInChildren<TaskPanel::TypedAnswerUIE>(true) : nullptr;
}

void SideKeypadUIE::Type(const char* _text)
{
    if (auto* field = Field()) {
        field->Type(_text);
    }
}

void SideKeypadUIE::Erase()
{
    if (auto* field = Field()) {
        field->Erase();
    }
}

void SideKeypadUIE::Submit()
{
    if (auto* field = Field()) {
        field->Submit();
    }
}

void SideKeypadUIE::OnLateFrame()
{
    // Blocked with the column's answers: before a task starts, after it is resolved, and
    // with no game at all.
    if (blocker != nullptr) {
        blocker->SetActive(panelBlocker == nullptr || panelBlocker->IsActiveInHierarchy());
    }
}

} // namespace Numora::UIElements::Side
