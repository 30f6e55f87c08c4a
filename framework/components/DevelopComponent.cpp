// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/components/DevelopComponent.h"

#include "engine/core/SceneObject.h"

#include <stdexcept>

namespace Groundwork::Components {

void DevelopComponent::DestroyObject()
{
    // Switched off first: during a frame the object goes only at its end, and another
    // component's start may ask for it before this one's start has come up in the same
    // frame. Inactive, nothing on it starts or runs meanwhile.
    Object().SetActive(false);
    Object().Destroy();
}

void DevelopComponent::CheckBuild(bool _isDevelopBuild)
{
    if (!_isDevelopBuild) {
        throw std::logic_error("DevelopComponent must be destroyed in production build!");
    }
}

void DevelopComponent::OnStart()
{
    // Its object already on the way out (destroyed directly, not through DestroyObject):
    // it is gone before anything could run on it, which is all a production build asks.
    if (Object().IsDestroyPending()) {
        return;
    }
    CheckBuild(IS_DEVELOP_BUILD);
}

} // namespace Groundwork::Components
