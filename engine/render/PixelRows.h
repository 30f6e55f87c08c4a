// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

namespace Engine::PixelRows {

// The inner loops of the window's software drawing, one row of 0xAARRGGBB words at a
// time. Written four pixels at once with SSE2 where the compiler has it (every x86-64),
// since an idle window's repaint is mostly these loops; every result is the same, bit for
// bit, as the plain per-pixel formula: each channel becomes
// (source * a' + target * (256 - a')) >> 8 with a' = a + (a >> 7), and alpha becomes 0xFF.

// One pixel: the colour with alpha _a (0..255) over _dst (red and blue share one multiply).
std::uint32_t Blend(std::uint32_t _dst, std::uint32_t _r, std::uint32_t _g, std::uint32_t _b, std::uint32_t _a);

// Sets _count words to _value.
void Fill(std::uint32_t* _row, int _count, std::uint32_t _value);

// Blends one colour with alpha _a (1..254) over the row.
void BlendColor(std::uint32_t* _row, int _count, std::uint32_t _r, std::uint32_t _g, std::uint32_t _b, std::uint32_t _a);

// Blends _source (its own alpha times _alpha / 255, rounded) over the row; pixels whose
// combined alpha is 0 are left exactly as they were.
void BlendPixels(std::uint32_t* _row, const std::uint32_t* _source, int _count, std::uint32_t _alpha);

} // namespace Engine::PixelRows
