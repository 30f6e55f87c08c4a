// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

// A straight (not premultiplied) RGBA colour, each channel 0..1. Themes, widgets and the
// renderers all speak in this type.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    // Parses "#RRGGBB" or "#RRGGBBAA" (hex digits of either case). Throws
    // std::invalid_argument naming the expected form for anything else.
    static Color FromHex(std::string_view _hex)
    {
        if ((_hex.size() != 7 && _hex.size() != 9) || _hex[0] != '#') {
            throw std::invalid_argument("Color::FromHex expected \"#RRGGBB\" or \"#RRGGBBAA\", got \"" +
                                        std::string(_hex) + "\"");
        }
        auto channel = [&](std::size_t _at) {
            int value = 0;
            for (std::size_t i = _at; i < _at + 2; ++i) {
                const char c = _hex[i];
                int digit = 0;
                if (c >= '0' && c <= '9') {
                    digit = c - '0';
                } else if (c >= 'a' && c <= 'f') {
                    digit = c - 'a' + 10;
                } else if (c >= 'A' && c <= 'F') {
                    digit = c - 'A' + 10;
                } else {
                    throw std::invalid_argument("Color::FromHex expected hex digits, got \"" + std::string(_hex) + "\"");
                }
                value = value * 16 + digit;
            }
            return static_cast<float>(value) / 255.0f;
        };
        Color result{channel(1), channel(3), channel(5), 1.0f};
        if (_hex.size() == 9) {
            result.a = channel(7);
        }
        return result;
    }

    // Same colour with another alpha.
    Color WithAlpha(float _alpha) const { return {r, g, b, _alpha}; }

    // Channel-wise product (tint or multiplier).
    friend Color operator*(const Color& _x, const Color& _y) { return {_x.r * _y.r, _x.g * _y.g, _x.b * _y.b, _x.a * _y.a}; }
    friend Color operator*(const Color& _x, float _k) { return {_x.r * _k, _x.g * _k, _x.b * _k, _x.a * _k}; }

    // Linear blend: _t = 0 gives _from, 1 gives _to.
    static Color Lerp(const Color& _from, const Color& _to, float _t)
    {
        return {_from.r + (_to.r - _from.r) * _t, _from.g + (_to.g - _from.g) * _t, _from.b + (_to.b - _from.b) * _t,
                _from.a + (_to.a - _from.a) * _t};
    }

    // Channel as a byte 0..255 (clamped), for the renderers.
    static std::uint8_t ToByte(float _channel)
    {
        const float clamped = _channel < 0.0f ? 0.0f : (_channel > 1.0f ? 1.0f : _channel);
        return static_cast<std::uint8_t>(clamped * 255.0f + 0.5f);
    }

    friend bool operator==(const Color&, const Color&) = default;
};

} // namespace Engine
