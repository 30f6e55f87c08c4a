// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <string_view>

namespace Engine {

// The MD5 digest (RFC 1321) the stores use to notice edited data. Not a protection against
// anyone who knows the scheme; it only has to be stable from build to build.
class Md5 {
public:
    // The 16-byte digest of _bytes as 32 lowercase hexadecimal digits, in byte order.
    static std::string Hex(std::string_view _bytes);
};

} // namespace Engine
