// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Numora::Server {

// The rules a player's name follows, so that no name can pass for another on the boards.
namespace PlayerName {

inline constexpr std::size_t MAX_CHARACTERS = 24;

// The name as stored and shown: NFC, spaces (any Unicode white space) trimmed at both
// ends and collapsed to one U+0020 inside. nullopt unless 1–24 characters of valid UTF-8
// remain with no control, no default-ignorable character (zero-width space, byte-order
// mark, soft hyphen, variation selectors…) and no bidirectional control.
std::optional<std::string> Clean(std::string_view _name);
// The form compared for plain uniqueness: ASCII letters folded to lower case.
std::string Key(std::string_view _name);
// The Unicode TS #39 confusable skeleton (ICU uspoof) of a clean name: two names that can
// be mistaken for each other ("Zed" and "Zеd" with a Cyrillic е) share it.
std::string Skeleton(std::string_view _name);

} // namespace PlayerName

} // namespace Numora::Server
