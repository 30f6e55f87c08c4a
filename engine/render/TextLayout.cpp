#include "engine/render/TextLayout.h"

namespace Engine {

namespace {

// Greedy breaking of one paragraph at spaces.
void BreakParagraph(std::string_view _paragraph, float _boxWidth, float _fontSize, bool _isBold, bool _isWrapping,
                    FontMetrics& _metrics, std::vector<std::string>& _out)
{
    if (!_isWrapping || _paragraph.empty()) {
        _out.emplace_back(_paragraph);
        return;
    }
    std::string line;
    std::size_t at = 0;
    while (at <= _paragraph.size()) {
        std::size_t space = _paragraph.find(' ', at);
        if (space == std::string_view::npos) {
            space = _paragraph.size();
        }
        const std::string_view word = _paragraph.substr(at, space - at);
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (!line.empty() && _metrics.MeasureWidth(candidate, _fontSize, _isBold) > _boxWidth) {
            _out.push_back(std::move(line));
            line = std::string(word);
        } else {
            line = std::move(candidate);
        }
        at = space + 1;
    }
    _out.push_back(std::move(line));
}

} // namespace

std::vector<TextLine> LayoutText(std::string_view _text, float _boxWidth, float _boxHeight, float _fontSize,
                                 bool _isBold, bool _isWrapping, TextAnchor _alignment, FontMetrics& _metrics)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (true) {
        const std::size_t newline = _text.find('\n', at);
        BreakParagraph(_text.substr(at, newline == std::string_view::npos ? std::string_view::npos : newline - at),
                       _boxWidth, _fontSize, _isBold, _isWrapping, _metrics, lines);
        if (newline == std::string_view::npos) {
            break;
        }
        at = newline + 1;
    }

    const float lineHeight = _metrics.LineHeight(_fontSize, _isBold);
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    const int column = static_cast<int>(_alignment) % 3; // left, centre, right
    const int row = static_cast<int>(_alignment) / 3;    // top, middle, bottom
    float top = 0.0f;
    if (row == 1) {
        top = (_boxHeight - blockHeight) * 0.5f;
    } else if (row == 2) {
        top = _boxHeight - blockHeight;
    }

    std::vector<TextLine> result;
    result.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        TextLine line;
        line.width = _metrics.MeasureWidth(lines[i], _fontSize, _isBold);
        line.y = top + lineHeight * static_cast<float>(i);
        if (column == 1) {
            line.x = (_boxWidth - line.width) * 0.5f;
        } else if (column == 2) {
            line.x = _boxWidth - line.width;
        }
        line.text = std::move(lines[i]);
        result.push_back(std::move(line));
    }
    return result;
}

} // namespace Engine
