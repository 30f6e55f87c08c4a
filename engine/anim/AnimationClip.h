// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/anim/AnimationCurve.h"

#include <string>
#include <vector>

namespace Engine {

// A named set of curves, each moving one property of one object below the animator.
// Paths are relative to the animator's object ("" is the object itself, "Panel/Title" a
// descendant). Built in code:
//
//   AnimationClip show("Show");
//   show.Tween("Panel", AnimatedProperty::Scale, Vector2{0.85f, 0.85f}, Vector2{1, 1}, 0.2f);
//   show.Tween("", AnimatedProperty::Alpha, 0.0f, 1.0f, 0.2f);
class AnimationClip {
public:
    struct Track {
        std::string path;
        AnimatedProperty property = AnimatedProperty::Alpha;
        AnimationCurve curve;
    };

    explicit AnimationClip(std::string _name, bool _isLooping = false)
        : name(std::move(_name)), looping(_isLooping)
    {
    }

    const std::string& Name() const { return name; }
    bool IsLooping() const { return looping; }
    void SetLooping(bool _isLooping) { looping = _isLooping; }

    // The curve for that property of that object, created empty on first use.
    AnimationCurve& Curve(const std::string& _path, AnimatedProperty _property);
    // A two-key curve from _from at 0 to _to at _duration (house style: ease-out).
    AnimationClip& Tween(const std::string& _path, AnimatedProperty _property, AnimationValue _from,
                         AnimationValue _to, float _duration, Ease _ease = Ease::EaseOut);
    AnimationClip& Tween(const std::string& _path, AnimatedProperty _property, float _from, float _to,
                         float _duration, Ease _ease = Ease::EaseOut);
    AnimationClip& Tween(const std::string& _path, AnimatedProperty _property, Vector2 _from, Vector2 _to,
                         float _duration, Ease _ease = Ease::EaseOut);
    // Holds one value for the whole clip (an active flag, a resting pose).
    AnimationClip& Set(const std::string& _path, AnimatedProperty _property, AnimationValue _value);

    // The clip's length: its last key, or a longer length set explicitly (a pause at the end).
    float Length() const;
    void SetLength(float _seconds) { explicitLength = _seconds; }

    const std::vector<Track>& Tracks() const { return tracks; }

private:
    std::string name;
    bool looping = false;
    float explicitLength = 0.0f;
    std::vector<Track> tracks;
};

} // namespace Engine
