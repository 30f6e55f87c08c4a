#include "framework/components/DevelopComponent.h"

#include "engine/core/SceneObject.h"

#include <stdexcept>

namespace Groundwork::Components {

void DevelopComponent::DestroyObject() { Object().Destroy(); }

void DevelopComponent::CheckBuild(bool _isDevelopBuild)
{
    if (!_isDevelopBuild) {
        throw std::logic_error("DevelopComponent must be destroyed in production build!");
    }
}

void DevelopComponent::OnStart() { CheckBuild(IS_DEVELOP_BUILD); }

} // namespace Groundwork::Components
