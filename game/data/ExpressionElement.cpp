// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/data/ExpressionElement.h"

namespace Numora::Data {

std::string ExpressionElement::ToString() const
{
    if (value >= 0) {
        return std::to_string(value);
    }
    // Appended piece by piece: g++ 12 at -O2 warns falsely (-Wrestrict) on "(" + text + ")".
    std::string text(1, '(');
    text += std::to_string(value);
    text += ')';
    return text;
}

} // namespace Numora::Data
