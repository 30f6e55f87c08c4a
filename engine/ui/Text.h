#pragma once
#include "engine/ui/Graphic.h"

#include <string>

namespace Engine {

// A block of UTF-8 text in its rectangle, in DejaVu Sans (regular or bold). The font size
// is in canvas units (the height of a line is about 1.17 times it). Does not take pointer
// presses by default, so a label never hides the button under it.
class Text : public Graphic {
public:
    Text() : Graphic(false) {}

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

    void AppendDrawItems(const Rect& _screenRect, float _canvasToScreen, float _worldScale, float _alpha,
                         std::vector<DrawItem>& _out) const override;

private:
    std::string content;
    float fontSize = 48.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrapping = false;
    bool bold = false;
};

} // namespace Engine
