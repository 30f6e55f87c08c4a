// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/Utf8.h"

#include <unicode/utf8.h>

// ICU's macros cast the C way and mix signed and unsigned offsets inside.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wconversion"

namespace Engine::Utf8 {

namespace {

// ICU's macros take int32_t offsets; texts here are far shorter than 2 GiB.
std::int32_t Offset(std::size_t _offset) { return static_cast<std::int32_t>(_offset); }

const std::uint8_t* Bytes(std::string_view _text) { return reinterpret_cast<const std::uint8_t*>(_text.data()); }

} // namespace

CodePoint At(std::string_view _text, std::size_t _offset)
{
    const std::uint8_t* bytes = Bytes(_text);
    std::int32_t at = Offset(_offset);
    const std::int32_t start = at;
    UChar32 value = 0;
    U8_NEXT(bytes, at, Offset(_text.size()), value);
    return {value, static_cast<std::size_t>(at - start)};
}

std::size_t CodePointCount(std::string_view _text)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at < _text.size(); at += At(_text, at).length) {
        ++count;
    }
    return count;
}

std::size_t StartOf(std::string_view _text, std::size_t _offset)
{
    if (_offset >= _text.size()) {
        return _offset;
    }
    std::int32_t at = Offset(_offset);
    U8_SET_CP_START(Bytes(_text), 0, at);
    return static_cast<std::size_t>(at);
}

std::size_t StartOfLast(std::string_view _text)
{
    std::int32_t at = Offset(_text.size());
    UChar32 value = 0;
    U8_PREV(Bytes(_text), 0, at, value);
    (void)value;
    return static_cast<std::size_t>(at);
}

} // namespace Engine::Utf8

#pragma GCC diagnostic pop
