// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// The one UTF-8 decoder of the game (ICU's validating U8_NEXT): text from the keyboard,
// the driver and the string tables is walked by code point with it, never by guessing
// sequence lengths from lead bytes.
namespace Engine::Utf8 {

// A code point read at some offset of a text.
struct CodePoint {
    std::int32_t value = 0; // negative for an ill-formed sequence
    std::size_t length = 0; // bytes taken: an ill-formed sequence takes at least one
    bool IsValid() const { return value >= 0; }
};

// The code point that starts at _offset (< _text.size()).
CodePoint At(std::string_view _text, std::size_t _offset);
// How many code points _text holds, an ill-formed sequence counting as one.
std::size_t CodePointCount(std::string_view _text);
// The start of the code point that holds the byte at _offset (_offset itself on a lead
// byte or an ill-formed byte); _offset may be _text.size(), which is returned as it is.
std::size_t StartOf(std::string_view _text, std::size_t _offset);
// The start of the last code point of a non-empty _text.
std::size_t StartOfLast(std::string_view _text);

} // namespace Engine::Utf8
