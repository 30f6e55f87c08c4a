// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/data/Expression.h"

#include <stdexcept>
#include <string>

namespace Numora::Data {

namespace {

std::unique_ptr<IExpressionElement> Checked(std::unique_ptr<IExpressionElement> _element)
{
    if (!_element) {
        throw std::invalid_argument("An expression needs an element, got none");
    }
    return _element;
}

void AppendOperand(std::string& _text, const IExpressionElement& _element)
{
    if (dynamic_cast<const Expression*>(&_element) != nullptr) {
        _text += '(';
        _text += _element.ToString();
        _text += ')';
    } else {
        _text += _element.ToString();
    }
}

void CheckIndex(int _index)
{
    if (_index != Expression::LEFT_INDEX && _index != Expression::RIGHT_INDEX) {
        throw std::out_of_range("An expression element index must be 0 or 1, got " + std::to_string(_index));
    }
}

} // namespace

Expression::Expression(ExpressionTier _tier, std::unique_ptr<IExpressionElement> _left,
                       std::unique_ptr<IExpressionElement> _right)
    : tier(_tier), slots{Slot{ExpressionElement(0), Checked(std::move(_left))},
                         Slot{ExpressionElement(0), Checked(std::move(_right))}}
{
}

Expression::Expression(ExpressionTier _tier, std::int32_t _left, std::int32_t _right)
    : tier(_tier), slots{Slot{ExpressionElement(_left), nullptr}, Slot{ExpressionElement(_right), nullptr}}
{
}

Expression::~Expression() = default;

std::string Expression::ToString() const
{
    std::string text;
    AppendOperand(text, LeftElement());
    text += OperationSign();
    AppendOperand(text, RightElement());
    return text;
}

const IExpressionElement& Expression::GetElement(int _index) const
{
    CheckIndex(_index);
    return slots[static_cast<std::size_t>(_index)].Get();
}

void Expression::SetElement(std::unique_ptr<IExpressionElement> _element, int _index)
{
    CheckIndex(_index);
    slots[static_cast<std::size_t>(_index)].owned = Checked(std::move(_element));
    Calculate();
}

} // namespace Numora::Data
