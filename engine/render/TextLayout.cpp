// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/TextLayout.h"

#include "engine/core/Utf8.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>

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

namespace {

// One UTF-8 code point that is not a letter or digit of ASCII: "+", "-", "×", "−".
bool IsSymbolWord(std::string_view _word)
{
    if (_word.empty()) {
        return false;
    }
    const Utf8::CodePoint first = Utf8::At(_word, 0);
    if (!first.IsValid() || _word.size() != first.length) {
        return false;
    }
    return first.length > 1 || !std::isalnum(static_cast<unsigned char>(_word[0]));
}

bool LinesFit(const std::vector<TextLine>& _lines, float _boxWidth, float _boxHeight, float _fontSize, bool _isBold,
              FontMetrics& _metrics)
{
    for (const TextLine& line : _lines) {
        if (line.width > _boxWidth) {
            return false;
        }
    }
    // A single line is as tall as its font and its box is made for it; more lines must fit.
    return _lines.size() < 2 || _metrics.LineHeight(_fontSize, _isBold) * static_cast<float>(_lines.size()) <= _boxHeight;
}

float WidestLine(const std::vector<TextLine>& _lines)
{
    float widest = 0.0f;
    for (const TextLine& line : _lines) {
        widest = std::max(widest, line.width);
    }
    return widest;
}

// The largest whole size from _largest down to _least at which the text fits; nullopt
// when it does not fit even at _least.
std::optional<FittedText> Shrink(std::string_view _text, float _boxWidth, float _boxHeight, int _largest, int _least,
                                 const DrawItem& _item, FontMetrics& _metrics)
{
    auto layout = [&](int _size) {
        return LayoutText(_text, _boxWidth, _boxHeight, static_cast<float>(_size), _item.bold, _item.wrap,
                          _item.alignment, _metrics);
    };
    auto fits = [&](const std::vector<TextLine>& _lines, int _size) {
        return LinesFit(_lines, _boxWidth, _boxHeight, static_cast<float>(_size), _item.bold, _metrics);
    };
    auto lines = layout(_largest);
    if (fits(lines, _largest)) {
        return FittedText{static_cast<float>(_largest), std::move(lines)};
    }
    if (_least >= _largest) {
        return std::nullopt; // no smaller size allowed
    }
    // Widths grow about linearly with the size: start from the proportional guess and
    // step to the exact largest fit, so only a few sizes are measured.
    const float widest = WidestLine(lines);
    int size = widest > 0.0f ? static_cast<int>(std::floor(static_cast<float>(_largest) * _boxWidth / widest)) : _least;
    size = std::clamp(size, _least, _largest - 1);
    lines = layout(size);
    if (fits(lines, size)) {
        while (size + 1 < _largest) {
            auto larger = layout(size + 1);
            if (!fits(larger, size + 1)) {
                break;
            }
            ++size;
            lines = std::move(larger);
        }
        return FittedText{static_cast<float>(size), std::move(lines)};
    }
    while (size > _least) {
        --size;
        lines = layout(size);
        if (fits(lines, size)) {
            return FittedText{static_cast<float>(size), std::move(lines)};
        }
    }
    return std::nullopt;
}

} // namespace

std::size_t BalancedBreak(std::string_view _text, float _fontSize, bool _isBold, FontMetrics& _metrics)
{
    const float half = _metrics.MeasureWidth(_text, _fontSize, _isBold) * 0.5f;
    std::size_t best = std::string_view::npos;
    float bestDistance = std::numeric_limits<float>::infinity();
    int depth = 0;
    std::size_t wordStart = 0;
    for (std::size_t i = 0; i < _text.size(); ++i) {
        const char c = _text[i];
        if (c == '(' || c == '[') {
            ++depth;
        } else if (c == ')' || c == ']') {
            depth = std::max(0, depth - 1);
        } else if (c == ' ') {
            if (depth == 0 && i + 1 < _text.size() && IsSymbolWord(_text.substr(wordStart, i - wordStart))) {
                const float distance = std::abs(_metrics.MeasureWidth(_text.substr(0, i), _fontSize, _isBold) - half);
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = i;
                }
            }
            wordStart = i + 1;
        }
    }
    return best;
}

FittedText FitDrawItem(const DrawItem& _item, FontMetrics& _metrics)
{
    const float scale = _item.scale > 0.0f ? _item.scale : 1.0f;
    const float boxWidth = _item.rect.width / scale;
    const float boxHeight = _item.rect.height / scale;
    const int full = std::max(1, static_cast<int>(std::lround(_item.fontSize)));
    if (_item.minFontSize <= 0.0f) {
        return {static_cast<float>(full), LayoutText(_item.text, boxWidth, boxHeight, static_cast<float>(full),
                                                     _item.bold, _item.wrap, _item.alignment, _metrics)};
    }
    const int least = std::clamp(static_cast<int>(std::lround(_item.minFontSize)), 1, full);
    if (auto fitted = Shrink(_item.text, boxWidth, boxHeight, full, least, _item, _metrics)) {
        return std::move(*fitted);
    }
    if (_item.breakOutsideBrackets && _item.text.find('\n') == std::string::npos) {
        const std::size_t at = BalancedBreak(_item.text, static_cast<float>(least), _item.bold, _metrics);
        if (at != std::string_view::npos) {
            const std::string broken = _item.text.substr(0, at) + "\n" + _item.text.substr(at + 1);
            if (auto fitted = Shrink(broken, boxWidth, boxHeight, full, least, _item, _metrics)) {
                return std::move(*fitted);
            }
            return {static_cast<float>(least), LayoutText(broken, boxWidth, boxHeight, static_cast<float>(least),
                                                          _item.bold, false, _item.alignment, _metrics)};
        }
    }
    return {static_cast<float>(least), LayoutText(_item.text, boxWidth, boxHeight, static_cast<float>(least),
                                                  _item.bold, _item.wrap, _item.alignment, _metrics)};
}

} // namespace Engine
