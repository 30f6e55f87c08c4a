// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/anim/AnimationTarget.h"

#include "engine/anim/IAnimatable.h"
#include "engine/anim/WidgetAnimationTargets.h"
#include "engine/core/SceneObject.h"

#include <stdexcept>

namespace Engine {

namespace {

// Puts one get and set interface over the different things that can carry an animated property.
// The adapters hold plain references and own nothing, so the object or component must outlive the
// target made for it.
class ActiveTarget final : public AnimationTarget {
public:
    explicit ActiveTarget(SceneObject& _object) : object(_object) {}
    AnimationValue Get() const override { return AnimationValue::Of(object.IsActiveSelf()); }
    // The float is cut at 0.5, so 0.3 switches the object off and 0.5 switches it on.
    void Set(const AnimationValue& _value) override { object.SetActive(_value.AsBool()); }

private:
    SceneObject& object;
};

class AnimatableTarget final : public AnimationTarget {
public:
    AnimatableTarget(IAnimatable& _animatable, AnimatedProperty _property) : animatable(_animatable), property(_property)
    {
    }
    AnimationValue Get() const override { return animatable.GetAnimated(property); }
    void Set(const AnimationValue& _value) override { animatable.SetAnimated(property, _value); }

private:
    IAnimatable& animatable;
    AnimatedProperty property;
};

} // namespace

std::unique_ptr<AnimationTarget> ResolveAnimationTarget(SceneObject& _object, AnimatedProperty _property)
{
    // Active is settled before the components are searched, so no component can take it over.
    if (_property == AnimatedProperty::Active) {
        return std::make_unique<ActiveTarget>(_object);
    }
    for (const auto& component : _object.Components()) {
        // The cast gives null for components that are not animatable. When several animate the
        // property, the first in component order wins.
        if (auto* animatable = dynamic_cast<IAnimatable*>(component.get()); animatable && animatable->Animates(_property)) {
            return std::make_unique<AnimatableTarget>(*animatable, _property);
        }
    }
    if (auto target = ResolveWidgetTarget(_object, _property)) {
        return target;
    }
    throw std::logic_error(std::string("Object '") + _object.Path() + "' has nothing an animation can set its " +
                           ToString(_property) + " on");
}

} // namespace Engine
