#pragma once
#include <filesystem>

namespace Engine {

// Finds the game's typeface, DejaVu Sans, through fontconfig. Throws std::runtime_error
// naming the missing face when this desktop has no DejaVu Sans (fontconfig otherwise
// quietly substitutes some other family, which may lack Cyrillic, x or ÷).
std::filesystem::path FindDejaVuSans(bool _isBold);

} // namespace Engine
