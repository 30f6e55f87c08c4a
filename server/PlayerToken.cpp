// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/PlayerToken.h"

#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <stdexcept>

namespace Numora::Server::PlayerToken {

namespace {

// Makes, recognises and digests player tokens. Random bytes and SHA-256 digests pass through one
// lowercase hex encoder, two digits a byte with the high half first, so 0x3A becomes "3a".
// Generate's 16 bytes thus give the 32 characters IsWellFormed accepts, and Digest's 32 bytes give
// 64.
std::string Hex(const unsigned char* _bytes, std::size_t _count)
{
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    text.reserve(_count * 2);
    for (std::size_t i = 0; i < _count; ++i) {
        text += DIGITS[_bytes[i] >> 4];
        text += DIGITS[_bytes[i] & 0x0F];
    }
    return text;
}

} // namespace

std::string Generate()
{
    std::array<unsigned char, 16> bytes{};
    // RAND_bytes reports success only as 1; on another result the buffer must not become a token,
    // so this throws.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("the system has no random bytes to make a player token");
    }
    return Hex(bytes.data(), bytes.size());
}

bool IsWellFormed(std::string_view _text)
{
    if (_text.size() != 32) {
        return false;
    }
    for (const char c : _text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

std::string Digest(std::string_view _token)
{
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(_token.data()), _token.size(), digest.data());
    return Hex(digest.data(), digest.size());
}

} // namespace Numora::Server::PlayerToken
