// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>

namespace Numora::Data {

// Anything that can stand as an operand of an expression: a leaf number or a nested
// expression.
class IExpressionElement {
public:
    virtual ~IExpressionElement();

    virtual std::int32_t Value() const = 0;
    // The text shown to the player for this element on its own.
    virtual std::string ToString() const = 0;

protected:
    IExpressionElement() = default;
    IExpressionElement(const IExpressionElement&) = default;
    IExpressionElement& operator=(const IExpressionElement&) = default;
};

} // namespace Numora::Data
