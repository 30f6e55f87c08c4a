// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/colors/Contrast.h"

#include <algorithm>
#include <cmath>

namespace Numora::Colors {

namespace {

float Channel(float _c) { return _c <= 0.04045f ? _c / 12.92f : std::pow((_c + 0.055f) / 1.055f, 2.4f); }

float Luminance(const Engine::Color& _c)
{
    return 0.2126f * Channel(_c.r) + 0.7152f * Channel(_c.g) + 0.0722f * Channel(_c.b);
}

} // namespace

float ContrastRatio(const Engine::Color& _a, const Engine::Color& _b)
{
    const float la = Luminance(_a);
    const float lb = Luminance(_b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Engine::Color Strengthened(const Engine::Color& _color, const Engine::Color& _toward, const Engine::Color& _under,
                           float _ratio)
{
    constexpr int STEPS = 40;
    for (int i = 0; i <= STEPS; ++i) {
        const float t = static_cast<float>(i) / STEPS;
        const Engine::Color mixed{_color.r + (_toward.r - _color.r) * t, _color.g + (_toward.g - _color.g) * t,
                                  _color.b + (_toward.b - _color.b) * t, _color.a};
        if (ContrastRatio(mixed, _under) >= _ratio) {
            return mixed;
        }
    }
    return _toward;
}

} // namespace Numora::Colors
