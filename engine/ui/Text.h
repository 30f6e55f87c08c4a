// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "engine/ui/Graphic.h"

#include <string>

namespace Engine {

// A block of UTF-8 text in its rectangle, in DejaVu Sans (regular or bold). The font size
// is in canvas units (the height of a line is about 1.17 times it). Does not take pointer
// presses by default, so a label never hides the button under it.
class Text : public Graphic {
public:
    // A text nobody colours is drawn as the theme's text, never in a leftover colour.
    Text() : Graphic(false, ColorRole::TEXT) {}

    const std::string& Content() const { return content; }
    void SetContent(std::string _content) { content = std::move(_content); }
    float FontSize() const { return fontSize; }
    void SetFontSize(float _size) { fontSize = _size; }
    TextAnchor Alignment() const { return alignment; }
    void SetAlignment(TextAnchor _alignment) { alignment = _alignment; }
    // Breaks lines at spaces to fit the width; off by default.
    bool IsWrapping() const { return wrapping; }
    void SetWrapping(bool _isWrapping) { wrapping = _isWrapping; }
    bool IsBold() const { return bold; }
    void SetBold(bool _isBold) { bold = _isBold; }
    // Shrink to fit: the drawn size may fall from FontSize down to _minSize until every
    // line fits the rectangle (0, the default, keeps FontSize).
    float MinFontSize() const { return minFontSize; }
    void SetMinFontSize(float _minSize) { minFontSize = _minSize; }
    // With shrinking: a text still too wide at the smallest size breaks once, at the space
    // outside brackets nearest the middle that follows an operator.
    bool IsBreakingOutsideBrackets() const { return breakOutsideBrackets; }
    void SetBreakingOutsideBrackets(bool _isBreaking) { breakOutsideBrackets = _isBreaking; }
    // Draws the minus of arithmetic: " - " and "(-" as the minus sign U+2212, which is as
    // wide as "+". Only the drawing changes; Content keeps the hyphen.
    bool IsMathMinus() const { return mathMinus; }
    void SetMathMinus(bool _isMathMinus) { mathMinus = _isMathMinus; }
    // The text as it is drawn (Content with the drawing's substitutions).
    std::string DrawnContent() const;
    // The draw item of this text in a screen rectangle, whatever its alpha.
    DrawItem MakeDrawItem(const Rect& _screenRect, float _canvasToScreen, float _worldScale) const;

    void AppendDrawItems(const Rect& _screenRect, float _canvasToScreen, float _worldScale, float _alpha,
                         std::vector<DrawItem>& _out) const override;

private:
    std::string content;
    float fontSize = 48.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrapping = false;
    bool bold = false;
    float minFontSize = 0.0f;
    bool breakOutsideBrackets = false;
    bool mathMinus = false;
};

} // namespace Engine
