// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/anim/WidgetAnimationTargets.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

// Holds a plain reference, as the other targets here do, so the component must outlive the target.
class GroupAlphaTarget final : public AnimationTarget {
public:
    explicit GroupAlphaTarget(CanvasGroup& _group) : group(_group) {}
    AnimationValue Get() const override { return AnimationValue::Of(group.Alpha()); }
    void Set(const AnimationValue& _value) override { group.SetAlpha(_value.x); }

private:
    CanvasGroup& group;
};

// Serves both Alpha and Color. With alphaOnly the value travels in x alone; otherwise x, y, z and
// w carry red, green, blue and alpha.
class GraphicColorTarget final : public AnimationTarget {
public:
    GraphicColorTarget(Graphic& _graphic, bool _isAlphaOnly) : graphic(_graphic), alphaOnly(_isAlphaOnly) {}
    AnimationValue Get() const override
    {
        const Color& c = graphic.GetColor();
        return alphaOnly ? AnimationValue::Of(c.a) : AnimationValue::Rgba(c.r, c.g, c.b, c.a);
    }
    void Set(const AnimationValue& _value) override
    {
        // The alpha-only write starts from the graphic's present colour, so red, green and blue
        // set elsewhere in the meantime are kept. The full write replaces alpha as well.
        graphic.SetColor(alphaOnly ? graphic.GetColor().WithAlpha(_value.x) : Color{_value.x, _value.y, _value.z, _value.w});
    }

private:
    Graphic& graphic;
    bool alphaOnly;
};

class ScaleTarget final : public AnimationTarget {
public:
    explicit ScaleTarget(RectTransform& _rect) : rect(_rect) {}
    AnimationValue Get() const override { return AnimationValue::Of(rect.Scale()); }
    void Set(const AnimationValue& _value) override { rect.SetScale(_value.AsVector2()); }

private:
    RectTransform& rect;
};

// Moves the rectangle by a displacement from where the scene laid it out when the
// animator first drove it, so a clip says "slide up 40" rather than absolute offsets.
class OffsetTarget final : public AnimationTarget {
public:
    // The rest position is captured once, at construction. A target built while the rectangle is
    // already displaced would take that place as its rest.
    explicit OffsetTarget(RectTransform& _rect) : rect(_rect), restMin(_rect.OffsetMin()), restMax(_rect.OffsetMax()) {}
    // The minimum corner is enough, since Set shifts both corners equally. With restMin (10, 20),
    // setting (0, 40) moves it to (10, 60), and this returns (0, 40).
    AnimationValue Get() const override { return AnimationValue::Of(rect.OffsetMin() - restMin); }
    void Set(const AnimationValue& _value) override
    {
        // Adding to the rest offsets, not the current ones, keeps repeated writes from piling up.
        // Moving both corners by the same amount preserves the size.
        rect.SetOffsetMin(restMin + _value.AsVector2());
        rect.SetOffsetMax(restMax + _value.AsVector2());
    }

private:
    RectTransform& rect;
    Vector2 restMin;
    Vector2 restMax;
};

} // namespace

// Each call builds a new target owned by the caller, and gives null when the object lacks a
// suitable component.
std::unique_ptr<AnimationTarget> ResolveWidgetTarget(SceneObject& _object, AnimatedProperty _property)
{
    switch (_property) {
    case AnimatedProperty::Alpha:
        // The group is tried first, so on an object with both components the graphic's own alpha
        // stays untouched.
        if (auto* group = _object.GetComponent<CanvasGroup>()) {
            return std::make_unique<GroupAlphaTarget>(*group);
        }
        if (auto* graphic = _object.GetComponent<Graphic>()) {
            return std::make_unique<GraphicColorTarget>(*graphic, true);
        }
        return nullptr;
    case AnimatedProperty::Color:
        if (auto* graphic = _object.GetComponent<Graphic>()) {
            return std::make_unique<GraphicColorTarget>(*graphic, false);
        }
        return nullptr;
    case AnimatedProperty::Scale:
        if (auto* rect = _object.GetComponent<RectTransform>()) {
            return std::make_unique<ScaleTarget>(*rect);
        }
        return nullptr;
    case AnimatedProperty::Offset:
        if (auto* rect = _object.GetComponent<RectTransform>()) {
            return std::make_unique<OffsetTarget>(*rect);
        }
        return nullptr;
    // Gives null whatever components the object has: no target in this set drives Active.
    case AnimatedProperty::Active:
        return nullptr;
    }
    return nullptr;
}

} // namespace Engine
