// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/generators/ExpressionGenerator.h"

namespace Numora::Generators {

// Additions. Easy: two digits plus one digit, always a carry (units sum to 11 or more). Medium: two digits plus two digits, units summing to 2 through 10 (a carry only into an exact ten). High: two digits plus two digits, always a carry. The operands are swapped on a coin.
class AddGenerator final : public ExpressionGenerator {
public:
    std::unique_ptr<Data::Expression> Generate(Data::ExpressionTier _tier) const override;
    std::unique_ptr<Data::Expression> Generate(Data::ExpressionTier _tier, std::int32_t _result) const override;
};

} // namespace Numora::Generators
