// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace Engine {

std::filesystem::path FindDejaVuSans(bool _isBold)
{
    if (FcInit() == FcFalse) {
        throw std::runtime_error("fontconfig could not be initialised");
    }
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
        FcNameParse(reinterpret_cast<const FcChar8*>(_isBold ? "DejaVu Sans:bold" : "DejaVu Sans:regular")),
        FcPatternDestroy);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(FcFontMatch(nullptr, pattern.get(), &result),
                                                                  FcPatternDestroy);
    FcChar8* family = nullptr;
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &family) != FcResultMatch ||
        FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch ||
        std::string(reinterpret_cast<const char*>(family)) != "DejaVu Sans") {
        throw std::runtime_error(std::string("the font DejaVu Sans") + (_isBold ? " Bold" : "") +
                                 " is not installed (Debian package fonts-dejavu-core)");
    }
    return std::filesystem::path(reinterpret_cast<const char*>(file));
}

} // namespace Engine

namespace Engine {

FontFiles LocateFonts(const FontFiles& _remembered)
{
    std::error_code error;
    if (_remembered.IsComplete() && std::filesystem::is_regular_file(_remembered.regular, error) &&
        std::filesystem::is_regular_file(_remembered.bold, error)) {
        return _remembered;
    }
    return {FindDejaVuSans(false), FindDejaVuSans(true)};
}

} // namespace Engine
