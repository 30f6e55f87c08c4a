// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

namespace {

using Engine::TextAnchor;
using Engine::TextLine;

// Every byte is one unit wide per unit of font size; lines are twice the font size apart.
class FixedMetrics final : public Engine::FontMetrics {
public:
    float MeasureWidth(std::string_view _utf8, float _fontSize, bool _isBold) override
    {
        return static_cast<float>(_utf8.size()) * _fontSize * (_isBold ? 1.5f : 1.0f);
    }
    float LineHeight(float _fontSize, bool) override { return _fontSize * 2.0f; }
};

struct LayoutCase {
    const char* name;
    const char* text;
    float boxWidth;
    bool wrap;
    TextAnchor alignment;
    bool bold;
    std::vector<TextLine> expected;
};

TEST(TextLayoutTest, BreaksAndPlacesLines)
{
    // Box 100 x 60, font size 10: 10 characters per line, lines 20 high.
    const LayoutCase cases[] = {
        {"one line, centred", "abcd", 100, false, TextAnchor::MiddleCenter, false, {{"abcd", 30, 20, 40}}},
        {"upper left", "abcd", 100, false, TextAnchor::UpperLeft, false, {{"abcd", 0, 0, 40}}},
        {"lower right", "abcd", 100, false, TextAnchor::LowerRight, false, {{"abcd", 60, 40, 40}}},
        {"bold is wider", "abcd", 100, false, TextAnchor::UpperRight, true, {{"abcd", 40, 0, 60}}},
        {"wraps at spaces", "aaaa bbbb cccc", 100, true, TextAnchor::UpperLeft, false,
         {{"aaaa bbbb", 0, 0, 90}, {"cccc", 0, 20, 40}}},
        {"no wrapping leaves a long line", "aaaa bbbb cccc", 100, false, TextAnchor::UpperLeft, false,
         {{"aaaa bbbb cccc", 0, 0, 140}}},
        {"a word wider than the box overflows", "abcdefghijklmno", 100, true, TextAnchor::UpperCenter, false,
         {{"abcdefghijklmno", -25, 0, 150}}},
        {"explicit line breaks", "ab\ncd", 100, false, TextAnchor::MiddleLeft, false, {{"ab", 0, 10, 20}, {"cd", 0, 30, 20}}},
        {"an empty line between paragraphs", "ab\n\ncd", 100, false, TextAnchor::UpperLeft, false,
         {{"ab", 0, 0, 20}, {"", 0, 20, 0}, {"cd", 0, 40, 20}}},
        {"a block taller than the box overflows around the middle", "a\nb\nc\nd", 100, false, TextAnchor::MiddleLeft,
         false, {{"a", 0, -10, 10}, {"b", 0, 10, 10}, {"c", 0, 30, 10}, {"d", 0, 50, 10}}},
    };
    FixedMetrics metrics;
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Engine::LayoutText(c.text, c.boxWidth, 60, 10, c.bold, c.wrap, c.alignment, metrics), c.expected);
    }
}

} // namespace

namespace {

struct FitCase {
    const char* name;
    const char* text;
    float boxWidth;
    float minFontSize;
    bool breakOutsideBrackets;
    float expectedSize;
    std::vector<std::string> expectedLines;
};

TEST(TextLayoutTest, FitsADrawItemByShrinkingThenBreakingOnceOutsideBrackets)
{
    // Font size 10 at most; one unit per byte per size; the box is 100 high.
    const FitCase cases[] = {
        {"fits at its size", "12 + 3", 100, 6, true, 10, {"12 + 3"}},
        {"shrinks to the largest size that fits", "12 + 345", 70, 6, true, 8, {"12 + 345"}},
        {"without a smallest size it keeps its size and overflows", "12 + 345", 70, 0, true, 10, {"12 + 345"}},
        {"too wide at the smallest size: one break after the operator between brackets", "(1 + 2) - (3 + 4)", 60, 6,
         true, 6, {"(1 + 2) -", "(3 + 4)"}},
        {"never breaks inside brackets", "((1 + 2) + 3) + (4 + 5)", 90, 6, true, 6, {"((1 + 2) + 3) +", "(4 + 5)"}},
        {"the break nearest the middle", "11 + 22 + 33 + 44", 60, 6, true, 6, {"11 + 22 +", "33 + 44"}},
        {"the broken lines grow back as far as they fit", "(1 + 2) - (3 + 4)", 70, 6, true, 7,
         {"(1 + 2) -", "(3 + 4)"}},
        {"nothing outside brackets to break at: one line at the smallest size", "(1 + 2 + 3 + 4)", 60, 6, true, 6,
         {"(1 + 2 + 3 + 4)"}},
        {"breaking not asked for: one line at the smallest size", "(1 + 2) - (3 + 4)", 60, 6, false, 6,
         {"(1 + 2) - (3 + 4)"}},
        {"a smallest size equal to its size never shrinks it", "12 + 345", 75, 10, false, 10, {"12 + 345"}},
    };
    FixedMetrics metrics;
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::DrawItem item;
        item.shape = Engine::DrawShape::Text;
        // Drawn at scale 2: laid out in a box half the rectangle's size.
        item.rect = {0.0f, 0.0f, c.boxWidth * 2.0f, 200.0f};
        item.scale = 2.0f;
        item.text = c.text;
        item.fontSize = 10.0f;
        item.minFontSize = c.minFontSize;
        item.breakOutsideBrackets = c.breakOutsideBrackets;
        const Engine::FittedText fitted = Engine::FitDrawItem(item, metrics);
        EXPECT_EQ(fitted.fontSize, c.expectedSize);
        std::vector<std::string> lines;
        for (const auto& line : fitted.lines) {
            lines.push_back(line.text);
        }
        EXPECT_EQ(lines, c.expectedLines);
    }
}

} // namespace
