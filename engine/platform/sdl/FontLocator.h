// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <filesystem>
#include <functional>

namespace Engine {

// The game's typeface files: DejaVu Sans regular and bold.
struct FontFiles {
    std::filesystem::path regular;
    std::filesystem::path bold;

    bool IsComplete() const { return !regular.empty() && !bold.empty(); }
    friend bool operator==(const FontFiles&, const FontFiles&) = default;
};

// The Debian package that holds DejaVu Sans, named to the player when no usable copy exists.
inline constexpr const char* DEJAVU_PACKAGE = "fonts-dejavu-core";

// Where that package puts the two faces.
FontFiles PackagedDejaVuSans();

// Finds the game's typeface, DejaVu Sans, through fontconfig. Throws std::runtime_error
// naming the missing face when this desktop has no DejaVu Sans (fontconfig otherwise
// quietly substitutes some other family, which may lack Cyrillic, x or ÷).
std::filesystem::path FindDejaVuSans(bool _isBold);

// The first of these whose two files exist and that _isUsable accepts (when given):
// _remembered, the package's fixed place; else what fontconfig finds, unchecked.
// Fontconfig comes last because its first call may rescan every font on the machine (over
// a second with a stale cache); the others cost two stat calls.
FontFiles LocateFonts(const FontFiles& _remembered, const std::function<bool(const FontFiles&)>& _isUsable = {});

} // namespace Engine
