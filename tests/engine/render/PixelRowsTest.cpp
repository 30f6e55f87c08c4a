// SPDX-License-Identifier: GPL-3.0-or-later
// The four-at-once row loops against the per-pixel formula they stand for, on every row
// length up to a few vectors and every start offset, so tails and unaligned rows count.
#include "engine/render/PixelRows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

std::uint32_t Channel(std::uint32_t _source, std::uint32_t _target, std::uint32_t _a)
{
    const std::uint32_t weight = _a + (_a >> 7);
    return (_source * weight + _target * (256 - weight)) >> 8;
}

std::uint32_t Blended(std::uint32_t _target, std::uint32_t _colour, std::uint32_t _a)
{
    std::uint32_t out = 0xFF000000u;
    for (int shift : {0, 8, 16}) {
        out |= Channel((_colour >> shift) & 0xFF, (_target >> shift) & 0xFF, _a) << shift;
    }
    return out;
}

struct Rows {
    std::mt19937 random{7};
    std::vector<std::uint32_t> Make(int _count)
    {
        std::vector<std::uint32_t> row(static_cast<std::size_t>(_count));
        for (std::uint32_t& pixel : row) {
            // Alphas at the edges (0, 255) as often as in between, as text has them.
            const std::uint32_t pick = random() % 4;
            const std::uint32_t alpha = pick == 0 ? 0u : pick == 1 ? 255u : random() % 256;
            pixel = (alpha << 24) | (random() & 0xFFFFFFu);
        }
        return row;
    }
};

TEST(PixelRowsTest, EveryRowMatchesThePerPixelFormula)
{
    Rows rows;
    for (int count = 0; count <= 19; ++count) {
        for (int offset = 0; offset < 4; ++offset) {
            SCOPED_TRACE("count " + std::to_string(count) + ", offset " + std::to_string(offset));
            const std::vector<std::uint32_t> target = rows.Make(count + offset);
            const std::vector<std::uint32_t> source = rows.Make(count + offset);

            std::vector<std::uint32_t> filled = target;
            Engine::PixelRows::Fill(filled.data() + offset, count, 0xFF123456u);

            const std::uint32_t a = 1 + static_cast<std::uint32_t>(rows.random() % 254);
            std::vector<std::uint32_t> coloured = target;
            Engine::PixelRows::BlendColor(coloured.data() + offset, count, 0x12, 0xAB, 0xF0, a);

            const std::uint32_t alpha = count % 3 == 0 ? 255u : static_cast<std::uint32_t>(rows.random() % 256);
            std::vector<std::uint32_t> pixels = target;
            Engine::PixelRows::BlendPixels(pixels.data() + offset, source.data() + offset, count, alpha);

            for (int i = 0; i < count + offset; ++i) {
                const auto at = static_cast<std::size_t>(i);
                if (i < offset) {
                    ASSERT_EQ(filled[at], target[at]) << "wrote before the row";
                    ASSERT_EQ(coloured[at], target[at]) << "wrote before the row";
                    ASSERT_EQ(pixels[at], target[at]) << "wrote before the row";
                    continue;
                }
                ASSERT_EQ(filled[at], 0xFF123456u) << i;
                ASSERT_EQ(coloured[at], Blended(target[at], 0x12ABF0u, a)) << i;
                const std::uint32_t combined = ((source[at] >> 24) * alpha + 127) / 255;
                const std::uint32_t expected = combined == 0 ? target[at] : Blended(target[at], source[at], combined);
                ASSERT_EQ(pixels[at], expected) << "pixel " << i << " alpha " << alpha << std::hex << " source "
                                                << source[at] << " target " << target[at];
            }
        }
    }
}

} // namespace
