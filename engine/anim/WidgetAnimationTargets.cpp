#include "engine/anim/WidgetAnimationTargets.h"

#include "engine/core/SceneObject.h"

namespace Engine {

std::unique_ptr<AnimationTarget> ResolveWidgetTarget(SceneObject& /*_object*/, AnimatedProperty /*_property*/)
{
    return nullptr;
}

} // namespace Engine
