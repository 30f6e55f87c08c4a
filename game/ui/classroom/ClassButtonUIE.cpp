// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ui/classroom/ClassButtonUIE.h"

#include "engine/core/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "framework/localization/Localization.h"
#include "game/ResLocaleKeys.h"

namespace Numora::UIControllers::Classroom {

void ClassButtonUIE::OnEnable()
{
    const Engine::ClassroomClient* client =
        Engine::Services::HasCurrent() ? &Engine::Services::Current().Classroom() : nullptr;
    if (text != nullptr) {
        const bool joined = client != nullptr && client->IsJoined();
        text->SetContent(Groundwork::Managers::Localization::String(joined ? ResLocaleKeys::Class_Mine
                                                                           : ResLocaleKeys::Class_Open));
    }
}

} // namespace Numora::UIControllers::Classroom
