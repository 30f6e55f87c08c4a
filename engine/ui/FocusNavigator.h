// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "engine/core/Input.h"
#include "engine/core/Rect.h"

#include <optional>
#include <vector>

namespace Engine {

class RectTransform;

// Marks the button that a panel focuses when it opens (the menu's first mode, a popup's
// main action). Nothing else about the button changes. A panel whose content is new each
// time it shows again (a task's answers) marks it EVERY_SHOWING: it then takes the focus
// even where a closed panel would hand the focus back.
class PrimaryFocus final : public Component {
public:
    enum class Takes { WHEN_OPENED, EVERY_SHOWING };
    explicit PrimaryFocus(Takes _takes = Takes::WHEN_OPENED) : takes(_takes) {}
    Takes TakesFocus() const { return takes; }

private:
    Takes takes;
};

// Keyboard focus over the buttons a tap could reach now. A button is focusable while it
// is active, interactable, visible and the topmost thing at its centre, so a popup or a
// blocker over a panel leaves only its own buttons; their reading order is by rows from
// the top, then left to right.
//
// After every component has run, in a frame with keys or pointer input, a scene change or
// the ring showing: Tab and Shift+Tab step through the reading order (wrapping), the
// arrows move to the nearest button that way, and Enter or Space presses the focused
// button through EventSystem::Click, as a tap does. A key that a button's own shortcut
// used up this frame is not seen here. When a primary button becomes focusable that was
// not before (a panel opened), it takes the focus; when the focused button stops being
// focusable, the focus goes back to the last button it was taken from that is focusable
// again (a popup or screen closed), else to the primary one, else the first. Finding the
// focusable buttons walks every graphic, so an idle screen (a fade, a countdown) does not
// pay it each frame: those rules are applied when a key needs them and when Focused() is
// read.
//
// The ring (a child object placed over the focused button in screen pixels; its canvas
// must map one unit to one screen pixel) shows after the first navigation key and hides
// on any pointer input.
class FocusNavigator final : public Component {
public:
    static constexpr float RING_MARGIN = 10.0f;

    // Scene configuration: the ring object and its rectangle.
    void SetRing(SceneObject& _ring, RectTransform& _ringRect);

    // The focused button's object while it is still in a scene, or null; the focus rules
    // are brought up to date with the buttons focusable now first.
    SceneObject* Focused() const;
    bool IsShowing() const { return showing; }

    struct Candidate {
        SceneObject* object = nullptr;
        Rect screenRect;
        bool isPrimary = false;
        bool takesEveryShowing = false;
    };
    // The focusable buttons now, in reading order.
    static std::vector<Candidate> Candidates();
    // Reading order of rectangles (screen pixels, lower-left origin): rows from the top,
    // a rectangle joining a row when its centre lies within the row's first one; then by x.
    static void SortReadingOrder(std::vector<Candidate>& _candidates);
    // The index of the nearest candidate from _from in the arrow's direction, if any.
    static std::optional<std::size_t> Nearest(const std::vector<Candidate>& _candidates, const Rect& _from, Key _arrow);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool IsStepDue();
    void Step();
    // The focus rules over the buttons focusable now (a panel opened, the focused one gone).
    void Settle(const std::vector<Candidate>& _candidates) const;
    void PlaceRing(const std::vector<Candidate>& _candidates);
    // The newest button the focus was taken from that is focusable now (forgotten, with
    // every newer one, once returned to); null when none is.
    SceneObject* TakeReturn(const std::vector<SceneObject*>& _focusable, bool _isTaking) const;
    void RememberReturn(SceneObject* _object) const;

    SceneObject* ring = nullptr;
    RectTransform* ringRect = nullptr;
    // Brought up to date lazily, also from the const Focused().
    mutable SceneObject* focused = nullptr;
    mutable std::vector<SceneObject*> lastFocusable;
    // Buttons the focus was taken from by a panel covering them, oldest first (bounded).
    mutable std::vector<SceneObject*> returns;
    // The focus is where a lost focus fell, not where the player put it: a button it was
    // taken from may still become focusable again (a closing panel fading out).
    mutable bool isFallback = false;
    bool showing = false;
    // What the last step saw, to tell a scene change.
    std::vector<SceneObject*> lastRoots;
    Vector2 lastScreenSize;
    Subscription frameHook;
};

} // namespace Engine
