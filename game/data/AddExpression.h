// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/data/Expression.h"

namespace Numora::Data {

// left + right.
class AddExpression final : public Expression {
public:
    AddExpression(ExpressionTier _tier, std::unique_ptr<IExpressionElement> _left, std::unique_ptr<IExpressionElement> _right);
    AddExpression(ExpressionTier _tier, std::int32_t _left, std::int32_t _right);

    Data::Operation Operation() const override { return Data::Operation::ADDITION; }
    std::string_view OperationSign() const override { return " + "; }

protected:
    void Calculate() override;
};

} // namespace Numora::Data
