// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/crypto/Md5.h"

#include <array>
#include <cstdint>

namespace Engine {

// RFC 1321 written out: the stores digest a few short strings per save, and linking a
// whole crypto library for this cost megabytes of memory and a millisecond of every start.
namespace {

// Computes an MD5 digest in one call, with no state kept between calls. Hex feeds the whole
// 64-byte blocks of the input to Block straight from the caller's memory, then pads the rest in a
// local buffer and feeds that too. Block mixes each one into four 32-bit words, so blocks must go
// in input order. The final words are then written out as hexadecimal text.
constexpr std::array<std::uint32_t, 64> SINES = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};
constexpr std::array<int, 64> SHIFTS = {
    7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
    4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21,
};

// _n must be 1 to 31, since a shift by 32 is undefined; SHIFTS stays within 4 to 23.
std::uint32_t RotateLeft(std::uint32_t _x, int _n) { return (_x << _n) | (_x >> (32 - _n)); }

void Block(std::array<std::uint32_t, 4>& _state, const unsigned char* _block)
{
    std::uint32_t words[16];
    for (int i = 0; i < 16; ++i) {
        // Built byte by byte, so the host's byte order does not matter: 01 02 03 04 gives
        // 0x04030201.
        words[i] = static_cast<std::uint32_t>(_block[4 * i]) | (static_cast<std::uint32_t>(_block[4 * i + 1]) << 8) |
                   (static_cast<std::uint32_t>(_block[4 * i + 2]) << 16) |
                   (static_cast<std::uint32_t>(_block[4 * i + 3]) << 24);
    }
    std::uint32_t a = _state[0];
    std::uint32_t b = _state[1];
    std::uint32_t c = _state[2];
    std::uint32_t d = _state[3];
    for (int i = 0; i < 64; ++i) {
        std::uint32_t f = 0;
        int g = 0;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            // Each round reads all 16 words once in its own order: here 1, 6, 11 and so on, from 5
            // in the third round, and 0, 7, 14 in the last.
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        // The old d must be saved before the registers move along, and c must take b before b
        // changes.
        const std::uint32_t next = d;
        d = c;
        c = b;
        b = b + RotateLeft(a + f + SINES[static_cast<std::size_t>(i)] + words[g], SHIFTS[static_cast<std::size_t>(i)]);
        a = next;
    }
    // Adding to the earlier state, modulo 2^32, chains this block to those before it.
    _state[0] += a;
    _state[1] += b;
    _state[2] += c;
    _state[3] += d;
}

} // namespace

std::string Md5::Hex(std::string_view _bytes)
{
    std::array<std::uint32_t, 4> state = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    const auto* data = reinterpret_cast<const unsigned char*>(_bytes.data());
    const std::size_t size = _bytes.size();
    std::size_t done = 0;
    for (; done + 64 <= size; done += 64) {
        Block(state, data + done);
    }
    // The tail, a 0x80 byte, zeros to 56 mod 64, then the length in bits, little-endian.
    unsigned char tail[128] = {};
    const std::size_t rest = size - done;
    for (std::size_t i = 0; i < rest; ++i) {
        tail[i] = data[done + i];
    }
    tail[rest] = 0x80;
    // The marker and the length need 9 bytes: a rest of 55 just fills 64, while 56 needs a second
    // block.
    const std::size_t tailSize = rest < 56 ? 64 : 128;
    const std::uint64_t bits = static_cast<std::uint64_t>(size) * 8;
    for (int i = 0; i < 8; ++i) {
        tail[tailSize - 8 + static_cast<std::size_t>(i)] = static_cast<unsigned char>(bits >> (8 * i));
    }
    Block(state, tail);
    if (tailSize == 128) {
        Block(state, tail + 64);
    }
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string hex(32, '0');
    for (std::size_t i = 0; i < 16; ++i) {
        // Takes the low byte of each word first, so a word 0x67452301 is written as "01234567".
        const auto byte = static_cast<unsigned char>(state[i / 4] >> (8 * (i % 4)));
        hex[2 * i] = DIGITS[byte >> 4];
        hex[2 * i + 1] = DIGITS[byte & 0x0f];
    }
    return hex;
}

} // namespace Engine
