// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <filesystem>

namespace Engine {

// The game's typeface files: DejaVu Sans regular and bold.
struct FontFiles {
    std::filesystem::path regular;
    std::filesystem::path bold;

    bool IsComplete() const { return !regular.empty() && !bold.empty(); }
    friend bool operator==(const FontFiles&, const FontFiles&) = default;
};

// Finds the game's typeface, DejaVu Sans, through fontconfig. Throws std::runtime_error
// naming the missing face when this desktop has no DejaVu Sans (fontconfig otherwise
// quietly substitutes some other family, which may lack Cyrillic, x or ÷).
std::filesystem::path FindDejaVuSans(bool _isBold);

// _remembered when both of its files still exist (fontconfig costs several milliseconds
// of every start), else what fontconfig finds now.
FontFiles LocateFonts(const FontFiles& _remembered);

} // namespace Engine
