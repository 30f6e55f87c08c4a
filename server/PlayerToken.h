// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <string_view>

namespace Numora::Server {

// A player's secret: 128 random bits from OpenSSL, handed out once as 32 hex digits.
// The server keeps only its SHA-256, so a copy of the database signs nobody in.
namespace PlayerToken {

std::string Generate();
// Whether _text has a token's shape (32 lowercase hex digits).
bool IsWellFormed(std::string_view _text);
// The SHA-256 of the token, as 64 hex digits.
std::string Digest(std::string_view _token);

} // namespace PlayerToken

} // namespace Numora::Server
