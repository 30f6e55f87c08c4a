// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/ScreenController.h"

#include "engine/core/SceneObject.h"
#include "framework/SceneDirector.h"
#include "framework/localization/Localization.h"
#include "framework/localization/LocalizationItem.h"

namespace Groundwork {

ScreenController::~ScreenController()
{
    if (director != nullptr) {
        director->Forget(*this);
    }
}

void ScreenController::Show()
{
    SetActive(true);
    RefreshStaticLocalization();
}

void ScreenController::Hide() { Object().SetActive(false); }

void ScreenController::RefreshStaticLocalization()
{
    for (LocalizationItem* item : Object().GetComponentsInChildren<LocalizationItem>(true)) {
        item->SetValue(Managers::Localization::String(item->TextKey()));
    }
}

} // namespace Groundwork
