// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/data/ExpressionElement.h"
#include "game/data/ExpressionTier.h"
#include "game/data/IExpressionElement.h"
#include "game/data/Operation.h"

#include <array>
#include <memory>
#include <string_view>

namespace Numora::Data {

// A two-operand node of an expression tree. It owns its two elements and caches its
// value: Calculate runs at construction and after SetElement, on this node only. A tree
// whose inner nodes are replaced therefore stays right only while every replacement has
// the value of what it replaces (the generators guarantee that).
//
// Leaf numbers given by value live inside the node, so a generated tree allocates one block
// per operation rather than one per number. All arithmetic is 32-bit and wraps on overflow
// instead of being undefined.
class Expression : public IExpressionElement {
public:
    static constexpr int ELEMENTS_COUNT = 2;
    static constexpr int LEFT_INDEX = 0;
    static constexpr int RIGHT_INDEX = 1;

    Expression(const Expression&) = delete;
    Expression& operator=(const Expression&) = delete;
    ~Expression() override;

    // The task text: each operand that is itself an expression in parentheses, whatever
    // the precedence, e.g. "((8 ÷ 2) × 3) - 1". UTF-8.
    std::string ToString() const override;
    std::int32_t Value() const final { return value; }

    ExpressionTier Tier() const { return tier; }
    const IExpressionElement& LeftElement() const { return slots[LEFT_INDEX].Get(); }
    const IExpressionElement& RightElement() const { return slots[RIGHT_INDEX].Get(); }
    // _index is LEFT_INDEX or RIGHT_INDEX, else std::out_of_range.
    const IExpressionElement& GetElement(int _index) const;
    // Replaces element _index (the old one is destroyed) and recalculates this node only.
    // _element must not be null.
    void SetElement(std::unique_ptr<IExpressionElement> _element, int _index);

    virtual Data::Operation Operation() const = 0;
    // Space, sign, space: " + ", " - ", " × ", " ÷ ".
    virtual std::string_view OperationSign() const = 0;

protected:
    // Both elements must be non-null. The concrete class calls Calculate at the end of its
    // own constructor (a base constructor cannot reach the override).
    Expression(ExpressionTier _tier, std::unique_ptr<IExpressionElement> _left,
               std::unique_ptr<IExpressionElement> _right);
    // Two leaf numbers.
    Expression(ExpressionTier _tier, std::int32_t _left, std::int32_t _right);

    // Sets the cached value from the two elements' current values.
    virtual void Calculate() = 0;
    void SetValue(std::int32_t _value) { value = _value; }

private:
    ExpressionTier tier;
    // One operand: an owned element, or when there is none the leaf kept in place.
    struct Slot {
        ExpressionElement leaf{0};
        std::unique_ptr<IExpressionElement> owned;

        const IExpressionElement& Get() const
        {
            if (owned) {
                return *owned;
            }
            return leaf;
        }
    };

    std::array<Slot, ELEMENTS_COUNT> slots;
    std::int32_t value = 0;
};

} // namespace Numora::Data
