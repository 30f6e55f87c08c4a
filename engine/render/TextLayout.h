// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/render/DrawList.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Measures UTF-8 text for one font; the SDL back end measures real glyphs, tests use a
// fixed-advance stand-in. All sizes in pixels.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual float MeasureWidth(std::string_view _utf8, float _fontSize, bool _isBold) = 0;
    // Distance between baselines of two lines.
    virtual float LineHeight(float _fontSize, bool _isBold) = 0;
};

// One laid-out line: its text and the top-left corner of its box, measured from the
// top-left of the text rectangle (y grows downwards here, as in images).
struct TextLine {
    std::string text;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;

    friend bool operator==(const TextLine&, const TextLine&) = default;
};

// Breaks text into lines and places them in a box. Lines break at "\n"; with wrapping,
// also at spaces so that no line is wider than the box, unless a single word is (it then
// overflows rather than being cut). Lines never wrap without `_isWrapping`. The block is
// placed by the anchor; a block taller than the box overflows evenly from the anchor.
std::vector<TextLine> LayoutText(std::string_view _text, float _boxWidth, float _boxHeight, float _fontSize,
                                 bool _isBold, bool _isWrapping, TextAnchor _alignment, FontMetrics& _metrics);

// Where a line would break once outside any brackets: the byte offset of the space
// nearest the middle (by width) that follows a one-symbol word such as an operator, so
// "(a + b) - (c + d)" becomes "(a + b) -" and "(c + d)". npos when there is none.
std::size_t BalancedBreak(std::string_view _text, float _fontSize, bool _isBold, FontMetrics& _metrics);

// A text laid out at the size it is drawn at.
struct FittedText {
    float fontSize = 0.0f;
    std::vector<TextLine> lines;
};

// Lays out a text draw item as the renderers draw it, in its box of rect / scale: at
// fontSize (rounded to whole pixels) when it fits; with a minFontSize, at the largest
// whole size down to it at which every line fits the box; with breakOutsideBrackets and
// no single line fitting even then, broken once (BalancedBreak) and fitted again.
FittedText FitDrawItem(const DrawItem& _item, FontMetrics& _metrics);

} // namespace Engine
