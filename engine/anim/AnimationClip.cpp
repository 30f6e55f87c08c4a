// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace Engine {

// Builds the tracks of a clip, one curve for each pair of path and property, and measures how long
// they run. Tween and Set both go through Curve, which finds or creates the track, then append
// keys and return the clip so calls can be chained.
const char* ToString(AnimatedProperty _property)
{
    switch (_property) {
    case AnimatedProperty::Alpha:
        return "alpha";
    case AnimatedProperty::Scale:
        return "scale";
    case AnimatedProperty::Offset:
        return "offset";
    case AnimatedProperty::Color:
        return "color";
    case AnimatedProperty::Active:
        return "active";
    }
    return "?";
}

AnimationCurve& AnimationClip::Curve(const std::string& _path, AnimatedProperty _property)
{
    for (Track& track : tracks) {
        if (track.path == _path && track.property == _property) {
            return track.curve;
        }
    }
    // The returned reference points into the vector, so adding another track may move the storage
    // and invalidate it.
    tracks.push_back({_path, _property, {}});
    return tracks.back().curve;
}

AnimationClip& AnimationClip::Tween(const std::string& _path, AnimatedProperty _property, AnimationValue _from,
                                    AnimationValue _to, float _duration, Ease _ease)
{
    AnimationCurve& curve = Curve(_path, _property);
    // The first key is at 0, so tweening a track that already has a key after 0 throws.
    curve.AddKey(0.0f, _from).AddKey(_duration, _to, _ease);
    return *this;
}

AnimationClip& AnimationClip::Tween(const std::string& _path, AnimatedProperty _property, float _from, float _to,
                                    float _duration, Ease _ease)
{
    return Tween(_path, _property, AnimationValue::Of(_from), AnimationValue::Of(_to), _duration, _ease);
}

AnimationClip& AnimationClip::Tween(const std::string& _path, AnimatedProperty _property, Vector2 _from,
                                    Vector2 _to, float _duration, Ease _ease)
{
    return Tween(_path, _property, AnimationValue::Of(_from), AnimationValue::Of(_to), _duration, _ease);
}

AnimationClip& AnimationClip::Set(const std::string& _path, AnimatedProperty _property, AnimationValue _value)
{
    Curve(_path, _property).AddKey(0.0f, _value);
    return *this;
}

float AnimationClip::Length() const
{
    // An explicit length can only extend the clip: 0.5 with a last key at 0.3 gives 0.5, while 0.1
    // gives 0.3.
    float length = explicitLength;
    for (const Track& track : tracks) {
        length = std::max(length, track.curve.Duration());
    }
    return length;
}

} // namespace Engine
