// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/generators/ExpressionGenerator.h"

namespace Numora::Generators {

// Multiplications. Easy: the times table from 4 to 9. Medium: 12..19 times 2..9. High: 21..29 times 2..9. The operands are swapped on a coin.
class MultGenerator final : public ExpressionGenerator {
public:
    std::unique_ptr<Data::Expression> Generate(Data::ExpressionTier _tier) const override;
    std::unique_ptr<Data::Expression> Generate(Data::ExpressionTier _tier, std::int32_t _result) const override;
};

} // namespace Numora::Generators
