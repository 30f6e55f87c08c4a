// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/colors/ColorsTheme.h"

#include <stdexcept>
#include <string>

namespace Numora::Colors {

const ColorData* ColorsTheme::operator[](ColoredType _type) const
{
    for (const ColorData& data : colorsData) {
        if (data.ColoredType() == _type) {
            return &data;
        }
    }
    return nullptr;
}

const Engine::Color& ColorsTheme::ColorOf(ColoredType _type) const
{
    const ColorData* data = (*this)[_type];
    if (data == nullptr) {
        throw std::out_of_range(std::string("The ") + ToString(colorTheme) + " theme has no colour for " +
                                ToString(_type));
    }
    return data->Color();
}

} // namespace Numora::Colors
