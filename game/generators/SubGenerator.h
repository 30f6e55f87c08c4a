// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/generators/ExpressionGenerator.h"

namespace Numora::Generators {

// Subtractions, the larger number always on the left. Easy: two digits minus one digit, always a borrow. Medium: two digits minus two digits with smaller tens, never a borrow. High: as medium but always a borrow.
class SubGenerator final : public ExpressionGenerator {
public:
    std::unique_ptr<Data::Expression> Generate(Data::ExpressionTier _tier) const override;
    std::unique_ptr<Data::Expression> Generate(Data::ExpressionTier _tier, std::int32_t _result) const override;
};

} // namespace Numora::Generators
