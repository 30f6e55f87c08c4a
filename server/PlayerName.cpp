// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/PlayerName.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>

#include <memory>
#include <stdexcept>

namespace Numora::Server::PlayerName {

namespace {

// Decodes one UTF-8 sequence at _text[_at]; 0 when it is not valid (overlong, surrogate,
// out of range or cut short).
std::size_t Utf8Length(std::string_view _text, std::size_t _at, char32_t& _codePoint)
{
    const auto byte = [&](std::size_t _i) { return static_cast<unsigned char>(_text[_i]); };
    const unsigned char lead = byte(_at);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        _codePoint = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2, minimum = 0x80, _codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, _codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, _codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (_at + length > _text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(_at + i) & 0xC0) != 0x80) {
            return 0;
        }
        _codePoint = (_codePoint << 6) | (byte(_at + i) & 0x3F);
    }
    if (_codePoint < minimum || _codePoint > 0x10FFFF || (_codePoint >= 0xD800 && _codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

bool IsValidUtf8(std::string_view _text)
{
    for (std::size_t at = 0; at < _text.size();) {
        char32_t codePoint = 0;
        const std::size_t length = Utf8Length(_text, at, codePoint);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

bool IsRefused(UChar32 _c)
{
    // C0 and C1 controls, DEL, the line and paragraph separators; the invisible and the
    // direction-changing.
    return u_iscntrl(_c) || _c == 0x2028 || _c == 0x2029 || u_hasBinaryProperty(_c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
           u_hasBinaryProperty(_c, UCHAR_BIDI_CONTROL);
}

struct SpoofCloser {
    void operator()(USpoofChecker* _checker) const { uspoof_close(_checker); }
};

// Its skeletons are read-only: one checker serves every thread.
const USpoofChecker& Checker()
{
    static const std::unique_ptr<USpoofChecker, SpoofCloser> checker = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<USpoofChecker, SpoofCloser> opened(uspoof_open(&status));
        if (U_FAILURE(status)) {
            throw std::runtime_error(std::string("ICU has no confusable data: ") + u_errorName(status));
        }
        return opened;
    }();
    return *checker;
}

} // namespace

std::optional<std::string> Clean(std::string_view _name)
{
    // A tab or line break at an end is trimmed like a space; inside it is refused.
    const auto isEndSpace = [](char _c) { return _c == ' ' || _c == '\t' || _c == '\n' || _c == '\r'; };
    while (!_name.empty() && isEndSpace(_name.front())) {
        _name.remove_prefix(1);
    }
    while (!_name.empty() && isEndSpace(_name.back())) {
        _name.remove_suffix(1);
    }
    if (!IsValidUtf8(_name)) {
        return std::nullopt;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    const icu::UnicodeString normal =
        nfc->normalize(icu::UnicodeString::fromUTF8(icu::StringPiece(_name.data(), static_cast<int32_t>(_name.size()))),
                       status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    icu::UnicodeString cleaned;
    bool pendingSpace = false;
    std::size_t characters = 0;
    for (int32_t at = 0; at < normal.length(); at = normal.moveIndex32(at, 1)) {
        const UChar32 c = normal.char32At(at);
        if (IsRefused(c)) {
            return std::nullopt;
        }
        if (u_isUWhiteSpace(c)) {
            pendingSpace = !cleaned.isEmpty();
            continue;
        }
        if (pendingSpace) {
            cleaned.append(UChar32{0x20});
            ++characters;
            pendingSpace = false;
        }
        cleaned.append(c);
        ++characters;
    }
    if (characters == 0 || characters > MAX_CHARACTERS) {
        return std::nullopt;
    }
    std::string text;
    cleaned.toUTF8String(text);
    return text;
}

std::string Key(std::string_view _name)
{
    std::string key(_name);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return key;
}

std::string Skeleton(std::string_view _name)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString name =
        icu::UnicodeString::fromUTF8(icu::StringPiece(_name.data(), static_cast<int32_t>(_name.size())));
    icu::UnicodeString skeleton;
    uspoof_getSkeletonUnicodeString(&Checker(), 0, name, skeleton, &status);
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("ICU cannot make a name's skeleton: ") + u_errorName(status));
    }
    std::string text;
    skeleton.toUTF8String(text);
    return text;
}

} // namespace Numora::Server::PlayerName
