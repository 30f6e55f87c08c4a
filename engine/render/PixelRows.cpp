// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/PixelRows.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace Engine::PixelRows {

namespace {


// Blends rows of packed pixels by stretching an alpha of 0..255 to a weight of 0..256, so dividing
// by 256 is a shift and full alpha reproduces the source exactly. With SSE2 the row functions take
// four pixels at a time, and a scalar loop finishes the last one to three; without it that loop
// does the whole row. Both paths must round alike, or pixels would differ where they meet.
// CombinedAlpha scales a pixel's alpha by the row's, rounding to nearest: 128 with 128 gives 16511
// / 255 = 64.
std::uint32_t CombinedAlpha(std::uint32_t _pixel, std::uint32_t _alpha) { return ((_pixel >> 24) * _alpha + 127) / 255; }

#ifdef __SSE2__

// Four pixels of _src over _dst with their own alphas _a (0..255, one per 32-bit lane).
__m128i BlendFour(__m128i _dst, __m128i _src, __m128i _a)
{
    const __m128i zero = _mm_setzero_si128();
    // Adding the alpha's top bit turns 255 into 256 and 128 into 129, while 0 stays 0.
    const __m128i weight32 = _mm_add_epi32(_a, _mm_srli_epi32(_a, 7)); // 0..256
    const __m128i weight16 = _mm_packs_epi32(weight32, weight32);     // a0 a1 a2 a3 a0 a1 a2 a3
    const __m128i pairs = _mm_unpacklo_epi16(weight16, weight16);     // a0 a0 a1 a1 a2 a2 a3 a3
    const __m128i weightLo = _mm_unpacklo_epi32(pairs, pairs);        // a0 x4, a1 x4
    const __m128i weightHi = _mm_unpackhi_epi32(pairs, pairs);        // a2 x4, a3 x4
    const __m128i full = _mm_set1_epi16(256);
    // Each sum is at most 255 * 256 = 65280, which fits 16 bits only as unsigned, hence the
    // logical shift.
    const __m128i lo = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(_src, zero), weightLo),
                      _mm_mullo_epi16(_mm_unpacklo_epi8(_dst, zero), _mm_sub_epi16(full, weightLo))),
        8);
    const __m128i hi = _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(_src, zero), weightHi),
                      _mm_mullo_epi16(_mm_unpackhi_epi8(_dst, zero), _mm_sub_epi16(full, weightHi))),
        8);
    // The top bytes were blended like a colour channel; the OR overwrites them with full alpha.
    return _mm_or_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(static_cast<int>(0xFF000000u)));
}

// Unaligned access, since a row may start at any 32-bit word.
__m128i Load(const std::uint32_t* _at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(_at)); }
void Store(std::uint32_t* _at, __m128i _value) { _mm_storeu_si128(reinterpret_cast<__m128i*>(_at), _value); }

#endif

} // namespace

std::uint32_t Blend(std::uint32_t _dst, std::uint32_t _r, std::uint32_t _g, std::uint32_t _b, std::uint32_t _a)
{
    const std::uint32_t a = _a + (_a >> 7); // 0..256
    const std::uint32_t inv = 256 - a;
    const std::uint32_t srb = (_r << 16) | _b;
    // Blue's sum stays below 65536, so it cannot carry into red, and the mask drops both
    // fractions. Red 200 over 100 with _a 128 gives (200 * 129 + 100 * 127) >> 8 = 150.
    const std::uint32_t rb = ((srb * a + (_dst & 0xFF00FFu) * inv) >> 8) & 0xFF00FFu;
    const std::uint32_t g = (((_g << 8) * a + (_dst & 0x00FF00u) * inv) >> 8) & 0x00FF00u;
    return 0xFF000000u | rb | g;
}

void Fill(std::uint32_t* _row, int _count, std::uint32_t _value)
{
    int i = 0;
#ifdef __SSE2__
    const __m128i four = _mm_set1_epi32(static_cast<int>(_value));
    for (; i + 4 <= _count; i += 4) {
        Store(_row + i, four);
    }
#endif
    for (; i < _count; ++i) {
        _row[i] = _value;
    }
}

void BlendColor(std::uint32_t* _row, int _count, std::uint32_t _r, std::uint32_t _g, std::uint32_t _b, std::uint32_t _a)
{
    int i = 0;
#ifdef __SSE2__
    const __m128i colour = _mm_set1_epi32(static_cast<int>((_r << 16) | (_g << 8) | _b));
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(_a));
    // An alpha of 0 would keep the colours yet still set the top byte to 0xFF, so callers skip
    // that case.
    for (; i + 4 <= _count; i += 4) {
        Store(_row + i, BlendFour(Load(_row + i), colour, alpha));
    }
#endif
    for (; i < _count; ++i) {
        _row[i] = Blend(_row[i], _r, _g, _b, _a);
    }
}

void BlendPixels(std::uint32_t* _row, const std::uint32_t* _source, int _count, std::uint32_t _alpha)
{
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(_alpha));
    const __m128i rounding = _mm_set1_epi32(127);
    const __m128i one = _mm_set1_epi32(1);
    for (; i + 4 <= _count; i += 4) {
        const __m128i source = Load(_source + i);
        // (pixel alpha * _alpha + 127) / 255, exact for every value below 65535 as
        // (y + 1 + (y >> 8)) >> 8; the products fit the low 16 bits of each lane.
        const __m128i y = _mm_add_epi32(_mm_mullo_epi16(_mm_srli_epi32(source, 24), alpha), rounding);
        const __m128i a = _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(y, one), _mm_srli_epi32(y, 8)), 8);
        // Lanes with no alpha are remembered, because BlendFour would make their top byte 0xFF.
        const __m128i untouched = _mm_cmpeq_epi32(a, zero);
        if (_mm_movemask_epi8(untouched) == 0xFFFF) {
            continue; // four clear pixels, as most of a line of text is
        }
        const __m128i target = Load(_row + i);
        const __m128i blended = BlendFour(target, source, a);
        // Takes the old pixel where the mask is set and the blended one elsewhere.
        Store(_row + i, _mm_or_si128(_mm_and_si128(untouched, target), _mm_andnot_si128(untouched, blended)));
    }
#endif
    for (; i < _count; ++i) {
        const std::uint32_t pixel = _source[i];
        const std::uint32_t a = CombinedAlpha(pixel, _alpha);
        // At 255 the weights are 256 and 0, so a plain copy equals what Blend would return.
        if (a == 255) {
            _row[i] = pixel | 0xFF000000u;
        } else if (a != 0) {
            _row[i] = Blend(_row[i], (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF, a);
        }
    }
}

} // namespace Engine::PixelRows
