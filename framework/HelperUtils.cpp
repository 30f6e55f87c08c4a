// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/HelperUtils.h"

#include "engine/core/Random.h"

namespace Groundwork {

bool HelperUtils::RandBool() { return Engine::Random::RangeOf(0, 2) == 0; }

} // namespace Groundwork
