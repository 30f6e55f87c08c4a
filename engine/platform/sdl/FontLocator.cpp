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
                                 " is not installed (install the Debian package " + DEJAVU_PACKAGE + ")");
    }
    return std::filesystem::path(reinterpret_cast<const char*>(file));
}

} // namespace Engine

namespace Engine {

namespace {

bool BothExist(const FontFiles& _files)
{
    std::error_code error;
    return _files.IsComplete() && std::filesystem::is_regular_file(_files.regular, error) &&
           std::filesystem::is_regular_file(_files.bold, error);
}

} // namespace

FontFiles PackagedDejaVuSans()
{
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
}

FontFiles LocateFonts(const FontFiles& _remembered, const std::function<bool(const FontFiles&)>& _isUsable)
{
    for (const FontFiles& files : {_remembered, PackagedDejaVuSans()}) {
        if (BothExist(files) && (!_isUsable || _isUsable(files))) {
            return files;
        }
    }
    return {FindDejaVuSans(false), FindDejaVuSans(true)};
}

} // namespace Engine
