// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/data/MultExpression.h"

namespace Numora::Data {

MultExpression::MultExpression(ExpressionTier _tier, std::unique_ptr<IExpressionElement> _left,
    std::unique_ptr<IExpressionElement> _right)
    : Expression(_tier, std::move(_left), std::move(_right))
{
    Calculate();
}

MultExpression::MultExpression(ExpressionTier _tier, std::int32_t _left, std::int32_t _right) : Expression(_tier, _left, _right)
{
    Calculate();
}

void MultExpression::Calculate()
{
    // Through unsigned so that an overflow wraps instead of being undefined.
    SetValue(static_cast<std::int32_t>(static_cast<std::uint32_t>(LeftElement().Value()) *
                                       static_cast<std::uint32_t>(RightElement().Value())));
}

} // namespace Numora::Data
