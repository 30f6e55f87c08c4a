#include "game/data/ExpressionElement.h"

namespace Numora::Data {

std::string ExpressionElement::ToString() const
{
    if (value >= 0) {
        return std::to_string(value);
    }
    return "(" + std::to_string(value) + ")";
}

} // namespace Numora::Data
