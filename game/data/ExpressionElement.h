// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/data/IExpressionElement.h"

namespace Numora::Data {

// A leaf number of an expression tree.
class ExpressionElement final : public IExpressionElement {
public:
    explicit ExpressionElement(std::int32_t _value) : value(_value) {}

    std::int32_t Value() const override { return value; }
    // Plain digits for 0 and more; a negative number in parentheses, "(-5)", so that it
    // never reads as an operation sign.
    std::string ToString() const override;

private:
    std::int32_t value;
};

} // namespace Numora::Data
