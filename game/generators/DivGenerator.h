// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game/generators/ExpressionGenerator.h"

namespace Numora::Generators {

// Divisions, the inverses of the multiplication products: a product divided by one of its two factors (a coin picks which).
class DivGenerator final : public ExpressionGenerator {
public:
    std::unique_ptr<Data::Expression> Generate(Data::ExpressionTier _tier) const override;
    std::unique_ptr<Data::Expression> Generate(Data::ExpressionTier _tier, std::int32_t _result) const override;
};

} // namespace Numora::Generators
