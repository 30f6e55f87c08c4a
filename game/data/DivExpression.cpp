// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/data/DivExpression.h"

#include <limits>
#include <stdexcept>

namespace Numora::Data {

DivExpression::DivExpression(ExpressionTier _tier, std::unique_ptr<IExpressionElement> _left,
    std::unique_ptr<IExpressionElement> _right)
    : Expression(_tier, std::move(_left), std::move(_right))
{
    Calculate();
}

DivExpression::DivExpression(ExpressionTier _tier, std::int32_t _left, std::int32_t _right) : Expression(_tier, _left, _right)
{
    Calculate();
}

void DivExpression::Calculate()
{
    const std::int32_t left = LeftElement().Value();
    const std::int32_t right = RightElement().Value();
    if (right == 0) {
        throw std::domain_error("A division needs a non-zero divisor");
    }
    // The one quotient that does not fit wraps like every other overflow.
    if (left == std::numeric_limits<std::int32_t>::min() && right == -1) {
        SetValue(left);
        return;
    }
    SetValue(left / right);
}

} // namespace Numora::Data
