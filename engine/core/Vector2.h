// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Engine {

// A point or size in screen pixels or canvas units; y grows upwards.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    friend Vector2 operator+(Vector2 _a, Vector2 _b) { return {_a.x + _b.x, _a.y + _b.y}; }
    friend Vector2 operator-(Vector2 _a, Vector2 _b) { return {_a.x - _b.x, _a.y - _b.y}; }
    friend Vector2 operator*(Vector2 _a, float _k) { return {_a.x * _k, _a.y * _k}; }
    friend bool operator==(Vector2 _a, Vector2 _b) = default;
};

} // namespace Engine
