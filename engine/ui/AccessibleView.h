// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Scene.h"

#include <string>
#include <vector>

namespace Engine {

// What a control is to assistive technology (a screen reader names it by this). None
// hides a control that means nothing to a reader (the backdrop that closes a popup when
// tapped), not what lies under it.
enum class AccessibleRole { Dialog, PushButton, ToggleButton, Label, TextEntry, None };

// Gives an object the role and name that its components do not tell: a popup is a dialog
// named by its title, the typed-answer field a text entry, an icon button gets the name a
// caption would give it. An empty name keeps the caption found under the object.
class AccessibleInfo final : public Component {
public:
    AccessibleInfo(AccessibleRole _role, std::string _name = {}) : role(_role), name(std::move(_name)) {}
    AccessibleRole Role() const { return role; }
    const std::string& Name() const { return name; }
    void SetName(std::string _name) { name = std::move(_name); }

private:
    AccessibleRole role;
    std::string name;
};

// One control or text as assistive technology sees it. The id (the scene object) stays
// the same while the object lives, so a platform layer can keep one object per node.
struct AccessibleNode {
    const void* id = nullptr;
    AccessibleRole role = AccessibleRole::Label;
    std::string name;
    // A text entry's content.
    std::string text;
    bool focused = false;
    bool pressed = false;
    bool checked = false;
    bool enabled = true;
    // Screen pixels, top-left origin (as the desktop counts them).
    Rect bounds;
    std::vector<AccessibleNode> children;

    friend bool operator==(const AccessibleNode&, const AccessibleNode&) = default;
};

// The accessible view of what shows now, in scene order: every button, toggle and
// non-empty text drawn with some opacity, named by its visible caption (a button's texts
// joined by spaces) or its AccessibleInfo; objects with no role pass their children up.
// A button's texts are its name, not children of their own. The keyboard focus is the
// focus navigator's. Hidden controls (inactive, transparent) are left out, and so is the
// screen under a dialog while one shows (popups are modal).
std::vector<AccessibleNode> BuildAccessibleView(const SceneManager& _scenes, Vector2 _screenSize);

const char* AccessibleRoleName(AccessibleRole _role);

} // namespace Engine
